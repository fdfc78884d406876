/*
 * Lets the tests choose a driver file family with one flag. BuildDrvEntry fills a 706 or 043
 * entry's parameters and optional block, and the two Open functions create the matching reader or
 * writer over the same bundle.
 */
#include "DrvKit.h"

namespace orv {

BuiltDrvEntry BuildDrvEntry(bool is706, const std::vector<DrvParamSpec>& params,
                            const std::optional<DrvXrefLayout>& xref, uint32_t base)
{
    if (is706) {
        // Only the 706 entry takes the base; for the 043 family the argument is ignored.
        Drv706Entry e;
        e.base = base;
        e.params = params;
        e.xref = xref;
        return e.Build();
    }
    Drv043Entry e;
    e.params = params;
    e.xref = xref;
    return e.Build();
}

std::unique_ptr<CDrvFile> OpenDrvFile(bool is706, const std::string& path, PrjBundle& bundle)
{
    if (is706)
        return std::make_unique<CDrvFile706>(path, bundle);
    return std::make_unique<CDrvFile043>(path, bundle);
}

std::unique_ptr<CDrvWriter> OpenDrvWriter(bool is706, const std::string& path, PrjBundle& bundle)
{
    if (is706)
        return std::make_unique<CDrvWriter706>(path, bundle);
    return std::make_unique<CDrvWriter043>(path, bundle);
}

} // namespace orv
