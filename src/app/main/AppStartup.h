#pragma once

#include "main/AppContext.h"

#include <QCoroTask>
#include <QStringList>
#include <algorithm>
#include <limits>
#include <memory>
#include <optional>

// The composition root: the start-up sequence that builds an AppContext, every step waiting for
// the one before. Guarded steps print their Korean message on the debug console and start-up goes
// on, so the window opens even with no tools. An unguarded step that fails (a data folder that
// cannot be made, a store that cannot be opened) throws out of `run`: the caller reports it.
class AppStartup {
public:
    // What a caller needs started. Every service is built either way; a step left out only skips
    // its input and output (its tool is then looked up at first use).
    struct Options {
        // Step 5: find ffmpeg and ffprobe, read the version, detect the hardware encoders.
        bool initializeFFmpeg = true;
        // Step 7: initialise the plugin manager (reads the installed plugins, fetches the registry).
        bool initializePluginManager = true;
        // Step 9: find yt-dlp and read its version.
        bool initializeDownloads = true;
        // Steps 5, 7 and 9 not run by `run`: they start side by side when the caller calls
        // `AppContext::startDeferredSteps()`. The window calls it once its first frame is up, so
        // the frame neither waits for the tools nor shares the processor with their start; until
        // then the tools are "not yet known".
        bool guardedStepsInBackground = false;
        // The window's list of conversions is kept in the data folder and comes back at the next
        // start (see QueueStore); `virelta` leaves it alone.
        bool keepQueue = false;
        // Step 2: this many probe workers (at most the pool's own number) start at once
        // (ProbeWorkerPool::warmUp), for a command whose files are probed as soon as start-up ends.
        int probeWorkersAtStart = 0;
        // The system folders the tool locator searches before `which` (tests stage a machine
        // without tools with an empty list); none: the usual folders.
        std::optional<QStringList> systemToolDirectories;

        // Every service built, none of the guarded steps run: each tool is found at first use.
        static Options buildOnly()
        {
            Options options;
            options.initializeFFmpeg = false;
            options.initializePluginManager = false;
            options.initializeDownloads = false;
            return options;
        }
        // As buildOnly, for a command that probes `files` files as soon as start-up ends.
        static Options buildOnlyProbing(qsizetype files)
        {
            Options options = buildOnly();
            options.probeWorkersAtStart = static_cast<int>(std::min<qsizetype>(files, std::numeric_limits<int>::max()));
            return options;
        }
    };

    static QCoro::Task<std::unique_ptr<AppContext>> run(Options options);
    static QCoro::Task<std::unique_ptr<AppContext>> run();
};
