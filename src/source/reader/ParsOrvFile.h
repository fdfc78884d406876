// The first pass over a project source file: opens it and finds the panel its
// header names, before the real parse.
#pragma once

#include "model/core/ErrorSlot.h"
#include "model/core/Obj.h"
#include "source/reader/LineReader.h"

#include <cstdint>
#include <string>

namespace orv {

struct PrjBundle;

// The values of a source file's parameter line; -1 where it gives none.
struct ParamLine {
    std::string tool;
    int32_t devType = -1;
    int32_t spsType = -1;
    int32_t drvNo = -1;
    int32_t db = -1;
    int32_t offset = -1;
    int32_t length = -1;
};

// The last parameter line among the first lines of a source, before it is
// opened as a project: true when it is a complete line of this program's,
// whose start selection the file was written with.
bool PrescanParamLine(const std::string& path, ParamLine& record);

// Opens a project source file (for reading only) and finds the panel that
// its header names, before the real parse.
class CParsOrvFile : public CObj {
public:
    enum : uint16_t { ErrOpen = 11 };

    CParsOrvFile(const std::string& fileName, const PrjBundle& bundle);

    // True without error. The open error shows message 15105 and is
    // cleared; any error gives false.
    bool CheckError();
    uint16_t GetError() const { return m_error.Code(); }

    // The panel type the header names, 0 when none; reads only.
    uint16_t GetModel();
    // The project made ready for this file: emptied for a found panel
    // (message mode 0), and the path set in either case.
    void EmptyProjectFor(uint16_t model);

private:
    const PrjBundle& m_bundle;
    CLineReader m_file;
    std::string m_fileName;
    ErrorSlot m_error;
};

} // namespace orv
