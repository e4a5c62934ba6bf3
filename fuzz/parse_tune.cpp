// The ring-tone reading on arbitrary text (the bytes decoded as the import decodes a file),
// and the command built from it with choices taken from the first byte. A tune results
// exactly when a note byte was made; every byte holds a duration, an octave value other than
// 48 and a note 0 to 12; the tempo value is 1 to 15; the command is two lines, the first a
// comment.
#include "wizards/TuneCommand.h"
#include "wizards/TuneEncoder.h"

#include <QStringDecoder>
#include <QStringList>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > 64 * 1024)
        return 0;
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    QStringDecoder decoder(QStringConverter::Utf8);
    const QString text = decoder.decode(bytes);

    TuneEncoder encoder;
    const TuneEncoder::Outcome outcome = encoder.ParseTune(text);
    const bool made = encoder.noteCount > 0;
    if ((outcome == TuneEncoder::Outcome::Tune) != made)
        std::abort();
    if (outcome == TuneEncoder::Outcome::Empty && !text.isEmpty())
        std::abort();
    if (!made) {
        if (!encoder.tune.isEmpty())
            std::abort();
        return 0;
    }
    if (encoder.default_bpm < 1 || encoder.default_bpm > 15)
        std::abort();
    const QStringList noteBytes = encoder.tune.split(QLatin1Char(','));
    if (noteBytes.size() != encoder.noteCount)
        std::abort();
    for (const QString &noteByte : noteBytes) {
        bool ok = false;
        const int value = noteByte.size() == 3 && noteByte.startsWith(QLatin1Char('$'))
                              ? noteByte.mid(1).toInt(&ok, 16)
                              : -1;
        if (!ok || noteByte != noteByte.toUpper() || (value & 0x30) == 0x30 || (value & 0x0F) > 12)
            std::abort();
    }

    TuneCommand::Choices choices;
    const uint8_t pick = size > 0 ? data[0] : 0;
    choices.numbered = (pick & 1) != 0;
    choices.ledNumberIsPin = (pick & 2) != 0;
    choices.pinSelected[(pick >> 2) & 7] = true;
    for (int bit = 0; bit < 8; ++bit)
        choices.ledChecked[bit] = ((pick >> (bit % 5)) & 1) != 0;
    choices.port = QStringLiteral("B");
    const QStringList lines = TuneCommand::Text(encoder, choices).split(QLatin1Char('\n'));
    if (lines.size() != 2 || !lines.at(0).startsWith(QLatin1String("' ")) ||
        lines.at(0).contains(QLatin1Char('\r')) || !lines.at(1).startsWith(QLatin1String("tune ")))
        std::abort();
    return 0;
}
