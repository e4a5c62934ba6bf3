#pragma once
// The characters of one document: a run of slots with a movable gap of free slots at the
// place of the last edit, so typing at one place moves nothing and moving the place moves
// only the characters in between. Offsets are QString indices from 0.
//
// The slot counts (Size, gap, Stats) follow a fixed rule that the program's diagnostics
// report: the gap is refilled to 256 slots (or the size of a larger insertion) when it falls
// under 32, and shrunk to 32 (or the size of the insertion) at the next edit once it holds
// more than 256.

#include "text/IBufferStorage.h"

#include <QString>
#include <QStringView>

#include <memory>

class GapBuffer
{
public:
    GapBuffer();
    virtual ~GapBuffer() = default;
    GapBuffer(const GapBuffer &) = delete;
    GapBuffer &operator=(const GapBuffer &) = delete;

    // The characters offset .. offset + length - 1, cut at the end of the text. Empty for a
    // length below 1 or an empty document; otherwise an offset outside 0 .. Length raises
    // OutOfBoundsException.
    QString getText(int offset, int length) const;
    // The one character at offset; empty outside the text.
    QString getCharAt(int offset) const;
    // The UTF-16 unit at offset (one half of a surrogate pair counts alone), not a byte, for
    // all its name; 0 outside the text.
    int getByteAt(int offset) const;
    // The offset of the first occurrence of needle that starts at or after from, letters
    // compared with the given case rule; -1 when there is none (also for an empty needle).
    // Reads the text where it lies, a bounded window at a time, never as one whole copy.
    int indexOf(QStringView needle, int from, Qt::CaseSensitivity cs) const;

    void insert(int offset, const QString &text);
    // false, changing nothing, when nothing at offset can be removed (bad offset, length
    // below 1, the end of the text); a length past the end stops at the end.
    bool remove(int offset, int length);
    // Replaces length characters at offset by text; a length past the end stops at the end.
    // An offset outside 0 .. Length raises OutOfBoundsException; a negative length changes
    // nothing.
    void replace(int offset, int length, const QString &text);
    void setText(const QString &text);

    // How many characters a removal of length at offset takes away: the length clamped to
    // the end of the text, 0 for an offset outside it or a length below 1. Callers that
    // pass a removal on to the line table clamp it once with this.
    int removableLength(int offset, int length) const;

    int Length() const { return buffer->Size() - GapLength(); }
    int GapLength() const { return gapEnd() - gapStart; }
    // "buffer physical: <slots>, logical: <Length>, gap: <GapLength>, lastOp µs: <µs>"
    QString Stats() const;

protected:
    int gapEnd() const { return mgapEnd; }
    // Clipped at the number of slots: how an over-long removal stops at the end.
    void setGapEnd(int value);

    void checkBounds(int offset) const;
    void placeGap(int offset);
    void ensureBufferSize(int n);
    std::unique_ptr<IBufferStorage> getBufferStorage(int size) const;

    std::unique_ptr<IBufferStorage> buffer;
    int gapStart = 0;
    double lastOpMicros = 0;

private:
    int mgapEnd = 0;
};
