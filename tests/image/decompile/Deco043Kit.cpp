// Runs the 043 family decompiler on images built in the test.
#include "Deco043Kit.h"

#include "image/decompile/Decompile.h"
#include "image/codec/ImgLayout.h"
#include "model/project/PrjVar.h"
#include "tools/cfggen/DrvBuilders.h"

#include <gtest/gtest.h>

namespace orv {

uint16_t Deco043Fixture::Decompile(const std::string& image, const std::string& fktPath)
{
    return RunDecompile(WriteImage(image), DrvPath(), fktPath).error.Code();
}

} // namespace orv
