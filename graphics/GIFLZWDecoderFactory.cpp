/*
 * Registers a factory whose CreateLZWDecoder returns a new GIF frame decoder with default limits
 * on each call.
 */
#include "graphics/GIFLZWDecoderFactory.h"

#include "graphics/GIFLZWDecoder.h"
#include "graphics/ServiceRegistry.h"

std::shared_ptr<ILZWDecoder> TGIFLZWDecoderFactory::CreateLZWDecoder()
{
    return std::make_shared<TGIFLZWDecoder>();
}

void TGIFLZWDecoderFactory::Register()
{
    // Replaces any factory registered earlier under the same interface.
    TServiceRegistry::AddService<ILZWDecoderFactory>(std::make_shared<TGIFLZWDecoderFactory>());
}
