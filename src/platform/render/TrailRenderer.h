#pragma once
#include <deque>
#include <string>

#include "platform/core/Component.h"

/// A fading ribbon behind a moving object.
class TrailRenderer : public Component {
    SF_COMPONENT(TrailRenderer, Component)
public:
    float time = 0.3f;                         ///< seconds a point of the trail lives (0 hides it)
    float startWidth = 0.2f;                   ///< width at the head, units
    float endWidth = 0;                        ///< width at the tail, units
    Color startColor;                          ///< colour at the head
    Color endColor{1, 1, 1, 0};                ///< colour at the tail
    bool emitting = true;                      ///< adds new points while true
    std::string sortingLayerName = "Default";  ///< sorting layer
    int sortingOrder = 0;                      ///< order in the layer

    /// Removes every point.
    void Clear() { points_.clear(); }

    void Update() override;
    static void Describe(ClassInfo<TrailRenderer>& c);

    struct Point {
        Vec2 position;
        double born = 0;
    };
    /// The trail's points, oldest first (read by the renderer).
    const std::deque<Point>& points() const { return points_; }

private:
    std::deque<Point> points_;
};
