// q2convert <switches> <file.bas>...: converts each program as the conversion window would,
// without the window. Used by the model test; prints the reason of a failure and exits 1.

#include "conversion/ConvertToQ2.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3) {
        std::fprintf(stderr, "usage: q2convert <switches> <file.bas>...\n");
        return 2;
    }
    int status = 0;
    for (qsizetype i = 2; i < args.size(); ++i) {
        conversion::ConvertToQ2 converter;
        if (!converter.Convert(args.at(1), args.at(i))) {
            std::fprintf(stderr, "%s: %s\n", qPrintable(args.at(i)),
                         qPrintable(converter.errorText()));
            status = 1;
        }
    }
    return status;
}
