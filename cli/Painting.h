#pragma once

#include <QCoreApplication>

#include <memory>
#include <vector>

#include "CliCommand.h"

// Painting (PDF pages, display captures) needs Qt Gui, and loading it would
// cost every other command more than the rest of its run. So
// portable-analyser-cli links no Qt Gui and hands a painting command over,
// before anything else runs, to portable-analyser-paint: the same tool with
// painting built in. Each of the two programs links its own definition of
// PaintingRunsHere and MakeApplication.

struct PaintingRuns {
    int (*printReport)(CliContext& context, const QStringList& arguments) = nullptr;
    int (*capture)(CliContext& context, const QStringList& arguments) = nullptr;
};
// The runs of the painting commands; empty where painting is not built in.
PaintingRuns PaintingRunsHere();
// The application object for a run: a QGuiApplication for a command that
// paints, where painting is built in.
std::unique_ptr<QCoreApplication> MakeApplication(int& argc, char** argv, bool paints);

// The painting commands' table entries; a null run means "hand over".
std::vector<CliCommand> PaintingCommands();
// Replaces this process by portable-analyser-paint with the same arguments.
// Gives an exit code only when that could not be done (said on err).
int HandOverPainting(char** argv, QTextStream& err);
