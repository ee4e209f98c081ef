// portable-analyser-cli: no painting built in, so no Qt Gui loaded.
#include "Painting.h"

PaintingRuns PaintingRunsHere() {
    return {};
}

std::unique_ptr<QCoreApplication> MakeApplication(int& argc, char** argv, bool) {
    return std::make_unique<QCoreApplication>(argc, argv);
}
