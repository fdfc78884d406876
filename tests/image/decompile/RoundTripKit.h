// The round trips' shared worlds: golden sources, projects loaded from and saved
// to source as the commands do, and the 043 and 118 family projects they use.
#pragma once

#include "Deco043Kit.h"
#include "Deco118Kit.h"
#include "DecoWorld.h"
#include "image/firmware/FirmwareSource.h"

#include <cstdint>
#include <functional>
#include <string>

namespace orv {

// The golden project sources of tests/data/roundtrip and the trip each
// makes: loaded and written (S1), compiled, decompiled into the cleared
// project and written again (S2).

// The golden's bytes; empty when there is no such file.
std::string Golden(const std::string& name);
// The panel a source names before its parameter section; 0 without one.
uint16_t PanelOf(const std::string& bytes);
// What S2 of the golden must be: its ".s2" file where the image loses what
// it cannot carry, else S1.
std::string ExpectedS2(const std::string& golden, const std::string& s1);

// A project of a 043-family panel (755: the 047's ".2" variant) ready for
// its source to be loaded.
class SourceProject : public Deco043Fixture {
public:
    explicit SourceProject(uint16_t panel);
};

// A project of a 118-family panel whose built-in variables come from the
// firmware fixture, written to and read from source files, compiled and
// decompiled with a driver file of its own.
class SourceProject118 : public DecoWorld {
public:
    explicit SourceProject118(uint16_t panel);

    // Both images as the compile command makes them; the first one's error.
    uint16_t Compile();
    // The first image decompiled into the cleared project.
    uint16_t Decompile();

    static constexpr uint32_t kFreeData = 40960;
    CFirmwareVarSource source{workspace};
};

// Loads the source into the fixture's project as the project load does;
// the parser's error, reported to the test.
uint16_t LoadSource(DecoWorld& f, const std::string& source);
// The fixture's project written as the save command does; the file's bytes.
std::string SaveSource(DecoWorld& f, const std::string& name);

struct RoundTripOutcome {
    std::string s1;
    std::string s2;
};
// Loads source as the project load does and writes S1; compile makes the
// image from the project; decompile reads it back into the project, which
// is cleared before; then S2 is written.
RoundTripOutcome GoldenRoundTrip(DecoWorld& f, const std::string& source, const std::function<void()>& compile,
                                 const std::function<void()>& decompile);

} // namespace orv
