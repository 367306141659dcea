// Shared main of the benchmark programs that need windows: a widget application.
// A program may answer a child run of itself before the benchmarks start.
#include <QApplication>
#include <benchmark/benchmark.h>

// Defined by the benchmark program: runs the child's work when argv asks for it.
bool benchRunChild(int argc, char** argv, int& exitCode);

int main(int argc, char** argv)
{
    int exitCode = 0;
    if (benchRunChild(argc, argv, exitCode))
        return exitCode;
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
