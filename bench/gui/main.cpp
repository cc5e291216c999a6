/*
 * Runs the benchmarks that the command line selects, under a headless application.
 */
#include "headless/Headless.h"

#include <benchmark/benchmark.h>

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    const auto application = zun::makeHeadlessApplication(argc, argv);
    benchmark::RunSpecifiedBenchmarks();
}
