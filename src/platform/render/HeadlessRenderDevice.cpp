/*
 * Creates the offscreen device from a copied set of options with headless forced on, returning
 * null if video or renderer fails to start.
 */
#include "platform/render/HeadlessRenderDevice.h"

std::unique_ptr<HeadlessRenderDevice> HeadlessRenderDevice::Create(const RenderDeviceOptions& options,
                                                                   std::string& error) {
    std::unique_ptr<HeadlessRenderDevice> d(new HeadlessRenderDevice());
    RenderDeviceOptions o = options;
    o.headless = true;
    if (!d->StartVideo(true, error) || !d->OpenRenderer(o, error)) return nullptr;
    return d;
}
