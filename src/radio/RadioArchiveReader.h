#pragma once

// The radio archive read piece by piece: the one reader behind both "Архив RF" (fed the
// whole file at once) and following an archive the receiver is still writing (fed the
// bytes appended since the last check). It keeps everything that crosses a piece's edge
// (a line without its line break yet, a CR that an LF may still follow, a header block
// not complete yet, the date and the pause detection), so an archive fed in pieces cut
// anywhere gives exactly the graphs and segments of the whole file read at once.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <optional>
#include <vector>

#include "common/ProgressState.h"
#include "data/GraphRegistry.h"
#include "data/RadioFormat.h"
#include "data/SegmentMap.h"

namespace dravik {

class RadioArchiveReader final {
public:
    // The registry must be empty; the reader adds a radio graph per receiver channel.
    RadioArchiveReader(GraphRegistry &graphs, SegmentMap &segments);

    // The progress window shows the reading, its bar running over `totalLines` (the
    // whole file's lines, when they are known beforehand, as for a one-shot import).
    // `nonEmptyLines` lets each channel take room for all its readings at once.
    void showProgressIn(ProgressState &progress, int totalLines, int nonEmptyLines);

    // The progress window is closed and shows nothing more of this reader.
    void endProgress();

    // Reads the lines the piece completes. Returns false once the archive broke its
    // format (the message names the line); later pieces are then ignored.
    bool feed(QByteArrayView piece);
    // The file ends here: a last line without a line break is taken and a header block
    // left incomplete is judged as it stands.
    bool finish();

    bool failed() const { return failed_; }
    const QString &message() const { return message_; }
    // Whether the first header block was read, so the graphs exist.
    bool started() const { return state_ != State::FirstBlock; }
    // The lines taken so far (those ended by a line break, and after finish() the last).
    int linesRead() const { return lineNumber_; }
    // The measurement lines read so far.
    int measurementsRead() const { return measurements_; }
    // The time of the newest measurement, when there was one.
    std::optional<double> newestTime() const { return newestTime_; }

private:
    enum class State { FirstBlock, Body, Block, Stopped };

    void splitLines(QByteArrayView work);
    void takeLine(QByteArrayView line);
    void takeBodyLine(QByteArrayView line);
    void readHeldBlock();
    void readFirstBlock(const RadioLines &window);
    void readLaterBlock(const RadioLines &window);
    bool fail(const QString &message);
    void showProgress(int position);
    void makeRoom(int position);
    void openSegment(int w, const QString &paramName, const QString &unit);
    void split(int w, const QString &oldParam, const QString &oldUnit, const QString &newParam,
               const QString &newUnit);
    void beginBlock(const HeaderBlock &next);
    bool readMeasurement(const std::vector<QByteArrayView> &tokens);

    GraphRegistry &graphs_;
    SegmentMap &segments_;
    ProgressState *progress_ = nullptr;
    int totalLines_ = 0;
    int nonEmptyLines_ = 0;

    State state_ = State::FirstBlock;
    bool failed_ = false;
    QString message_;

    // Bytes of a line whose line break has not come yet.
    QByteArray partial_;
    // The last piece ended with a CR: an LF that comes first belongs to it.
    bool skipLf_ = false;
    int lineNumber_ = 0;  // the number of the next line
    // The line before the next one (a header block opens with it), and its copy once
    // the piece it lay in is gone.
    QByteArrayView previous_;
    QByteArray previousCopy_;
    // The lines of a header block waiting for the rest of it, and the number of its first.
    std::vector<QByteArray> held_;
    int heldFrom_ = 0;

    HeaderBlock block_;  // the block in force
    double startDate_ = 0;
    // Measurement lines whose time of day went back past midnight, so far.
    int daysPassed_ = 0;
    // The time of day before the next measurement line: the archive start's, then the
    // line before.
    std::optional<double> previousTimeOfDay_;
    bool blockJustBegun_ = false;
    int nextProgressStep_ = 0;
    bool roomMade_ = false;
    int measurements_ = 0;
    std::optional<double> newestTime_;
    std::vector<QByteArrayView> tokens_;
};

}  // namespace dravik
