// The print module's one export, which the program looks up by name.
#include "gui/PrintJobs.h"

extern "C" __attribute__((visibility("default"))) orv::IPrintJobs* orvprint_make_jobs()
{
    return orv::MakePrintJobs();
}
