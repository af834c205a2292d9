/*
 * Turns a press into messages to the configured targets and picks the tint for the current state.
 * Press walks the parallel action lists by index and converts each argument text with
 * ArgumentValue just before sending. AddAction appends to all three lists together, which keeps
 * their indices aligned.
 */
#include "platform/ui/Button.h"

#include <charconv>

#include "platform/core/Log.h"

Value Button::ArgumentValue(const std::string& argument) {
    if (argument.empty()) return {};
    const char* begin = argument.data();
    const char* end = begin + argument.size();
    if (*begin == '+') ++begin;  // from_chars takes a minus sign only
    int number = 0;
    auto [ptr, ec] = std::from_chars(begin, end, number);
    // The number must use up the whole text: "+5" sends 5, while "12a", a lone "+" or a number too
    // big for int goes out as text.
    if (ec == std::errc() && ptr == end && begin != end) return number;
    return argument;
}

void Button::Press() {
    if (!interactable || !enabled()) return;
    // Copies: a receiver may change this button's actions or destroy it while we go through them.
    const std::vector<Ref<GameObject>> targetsNow = targets;
    const std::vector<std::string> methodsNow = methods;
    const std::vector<std::string> argumentsNow = arguments;
    const GameObject* sender = gameObject();
    const std::string self = sender ? sender->name : std::string();
    // Stops at the shorter of targets and methods; a missing argument counts as empty, so no value
    // is sent.
    for (size_t i = 0; i < targetsNow.size() && i < methodsNow.size(); ++i) {
        GameObject* target = targetsNow[i].get();
        if (!target || methodsNow[i].empty()) continue;
        const Value value = ArgumentValue(i < argumentsNow.size() ? argumentsNow[i] : std::string());
        // Read before sending, because a receiver may change it. An inactive target that answers
        // nothing gives no warning.
        const bool active = target->activeInHierarchy();
        const int received = ::SendMessage(target, Msg(methodsNow[i]), value, sender);
        if (active && received == 0) {
            WarnOnce("button:" + self + ":" + methodsNow[i], "button \"" + self + "\": no component on \"" +
                                                                 target->name + "\" answers \"" +
                                                                 methodsNow[i] + "\"");
        }
    }
}

Color Button::CurrentTint() const {
    // Not being interactable wins over being held.
    if (!interactable) return disabledColor;
    return held_ ? pressedColor : normalColor;
}

void Button::AddAction(GameObject* target, std::string method, std::string argument) {
    targets.emplace_back(target);
    methods.push_back(std::move(method));
    arguments.push_back(std::move(argument));
}

void Button::Describe(ClassInfo<Button>& c) {
    c.Field("interactable", &Button::interactable);
    c.Field("targets", &Button::targets);
    c.Field("methods", &Button::methods);
    c.Field("arguments", &Button::arguments);
    c.Field("normalColor", &Button::normalColor);
    c.Field("pressedColor", &Button::pressedColor);
    c.Field("disabledColor", &Button::disabledColor);
    c.Field("hotkey", &Button::hotkey);
    c.Method("Press", &Button::Press);
}
