// tuneencode <file>...: reads each ring-tone file as the tune wizard's import does and prints
// one line per file: the path, a tab, then "tune <tempo> <bytes>", "empty", "invalid" or
// "too-large". Used by the model test.

#include "wizards/TuneEncoder.h"
#include "wizards/TuneFile.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    for (qsizetype i = 1; i < args.size(); ++i) {
        const TuneFile::Loaded loaded = TuneFile::LoadTune(args.at(i));
        QString outcome;
        TuneEncoder encoder;
        if (loaded.tooLarge) {
            outcome = QStringLiteral("too-large");
        } else {
            switch (encoder.ParseTune(loaded.text)) {
            case TuneEncoder::Outcome::Empty:
                outcome = QStringLiteral("empty");
                break;
            case TuneEncoder::Outcome::NoTune:
                outcome = QStringLiteral("invalid");
                break;
            case TuneEncoder::Outcome::Tune:
                outcome = QStringLiteral("tune %1 %2").arg(encoder.default_bpm).arg(encoder.tune);
                break;
            }
        }
        std::printf("%s\t%s\n", qPrintable(args.at(i)), qPrintable(outcome));
    }
    return 0;
}
