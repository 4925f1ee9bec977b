#include "app/ProgramUnits.h"

#include "graphics/GIFLZWDecoderFactory.h"
#include "model/ColorThemes.h"
#include "notemodel/DataSerializer.h"
#include "store/StreamHelper.h"

void TProgramUnits::Initialize()
{
    // In this order: the GIF frame decoder factory registers itself, the
    // data store seeds the random generator, then the theme registry loads
    // the theme set. The notes application's default note ("default.nvl")
    // is not read: nothing in the designer uses it.
    TGIFLZWDecoderFactory::Register();
    TStreamHelper::AllowPhotographs();
    TDataSerializer::Randomize();
    TColorThemes::Initialize();
}

void TProgramUnits::Finalize()
{
    TColorThemes::Finalize();
}
