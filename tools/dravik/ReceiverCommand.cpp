#include "ReceiverCommand.h"

#include <unistd.h>
#include <QCoreApplication>
#include <QDateTime>
#include <QSocketNotifier>
#include <QTimer>
#include <csignal>
#include <cstdio>

#include "common/RuFormat.h"
#include "receiver/ReceiverEmulator.h"

namespace dravik::cli {

namespace {

// How often the emulator looks at the directory and the clock.
constexpr int tickMilliseconds = 200;

// A signal handler may do next to nothing: it writes one byte into this pipe, and the
// event loop, watching the other end, stops the application.
int signalPipe[2] = {-1, -1};

extern "C" void onStopSignal(int) {
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(signalPipe[1], &byte, 1);
}

// One event: the time of day, then the text, flushed at once so that a log file or a
// pipe shows it while the emulator runs.
void printEvent(const QString &text) {
    const QString time =
        formatDateTimePattern(numberFromDateTime(QDateTime::currentDateTime()), u"hh:mm:ss");
    const QByteArray line = (time + u' ' + text).toUtf8() + '\n';
    std::fwrite(line.constData(), 1, static_cast<size_t>(line.size()), stdout);
    std::fflush(stdout);
}

}  // namespace

int catchStopSignals() {
    if (signalPipe[0] < 0 && ::pipe(signalPipe) != 0)
        return -1;
    struct sigaction action = {};
    action.sa_handler = onStopSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    if (sigaction(SIGINT, &action, nullptr) != 0 || sigaction(SIGTERM, &action, nullptr) != 0)
        return -1;
    return signalPipe[0];
}

int runReceiver(const CommandLine &line) {
    const ReceiverArguments &arguments = line.receiver;
    receiver::ReceiverOptions options;
    options.directory = arguments.directory;
    options.channels = arguments.channels;
    options.applyAfterSeconds = arguments.applyAfterSeconds;
    options.refuseChannel = arguments.refuseChannel;
    options.applyDeferred = arguments.applyDeferred;
    options.periodSeconds = arguments.periodSeconds;
    options.now = [] { return QDateTime::currentDateTime(); };
    options.log = printEvent;
    options.seed = static_cast<quint32>(QDateTime::currentMSecsSinceEpoch());

    if (catchStopSignals() < 0) {
        std::fputs("dravik: receiver: cannot catch SIGINT and SIGTERM\n", stderr);
        return 1;
    }
    QSocketNotifier stopNotifier(signalPipe[0], QSocketNotifier::Read);
    QObject::connect(&stopNotifier, &QSocketNotifier::activated, [] {
        char byte = 0;
        [[maybe_unused]] const ssize_t read = ::read(signalPipe[0], &byte, 1);
        printEvent(QStringLiteral("stopped"));
        QCoreApplication::quit();
    });

    receiver::ReceiverEmulator emulator(options);
    if (const std::optional<QString> failure = emulator.start()) {
        const QByteArray text = "dravik: receiver: " + failure->toUtf8() + '\n';
        std::fwrite(text.constData(), 1, static_cast<size_t>(text.size()), stderr);
        return 1;
    }
    printEvent(QStringLiteral("receiver emulator running in %1 (Ctrl+C stops it)")
                   .arg(arguments.directory));
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&emulator] { emulator.tick(); });
    timer.start(tickMilliseconds);
    QCoreApplication::exec();
    return 0;
}

}  // namespace dravik::cli
