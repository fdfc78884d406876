// The minor page faults of the 706 round trip a user makes, compile and
// decompile of a full panel memory, counted over many rounds in a process of
// its own: a buffer the allocator maps anew for every round faults its pages
// on first touch each time, a cost that depends on what the heap did before.
// Given a most a round, it fails when the rounds fault more pages a round.
#include "BenchProject.h"

#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>

using namespace orv;

namespace {

long MinorFaults()
{
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

} // namespace

int main(int argc, char** argv)
{
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 1000;
    const double most = argc > 2 ? std::atof(argv[2]) : -1;
    if (rounds <= 0 || (argc > 2 && most < 0)) {
        std::fprintf(stderr, "usage: %s [rounds > 0 [most faults a round >= 0]]\n", argv[0]);
        return 2;
    }
    Full706 project("orv_page_faults706");
    // The first round finds every page the work needs; only what the later
    // rounds fault again depends on the heap's history.
    if (project.Compile() != 0 || project.Decompile() != 0) {
        std::fprintf(stderr, "the first round failed\n");
        return 1;
    }
    const long before = MinorFaults();
    for (int i = 0; i < rounds; ++i) {
        if (project.Compile() != 0 || project.Decompile() != 0) {
            std::fprintf(stderr, "round %d failed\n", i);
            return 1;
        }
    }
    const long faults = MinorFaults() - before;
    const double perRound = static_cast<double>(faults) / rounds;
    std::printf("%d rounds of compile + decompile (706, full memory): %ld minor page faults, %.2f a round\n", rounds,
                faults, perRound);
    if (most >= 0 && perRound > most) {
        std::fprintf(stderr, "more than %g page faults a round\n", most);
        return 1;
    }
    return 0;
}
