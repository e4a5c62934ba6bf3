// pwmcalc: reads cases from standard input, one a line, fields separated by tabs:
// chip type, MHz, frequency text, duty text, pin. Prints one line per case: the pwmout line,
// or "message <id> <limit Hz> <MHz>" followed by a tab and the English message text.

#include "wizards/PwmCalculation.h"

#include <QCoreApplication>
#include <QStringList>
#include <QTextStream>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTextStream in(stdin);
    QTextStream out(stdout);
    QString line;
    while (in.readLineInto(&line)) {
        const QStringList f = line.split(u'\t');
        if (f.size() != 5) {
            out << "bad input\n";
            continue;
        }
        const PwmCalculation::Outcome o =
            PwmCalculation::Calculate(f.at(1).toInt(), f.at(2), f.at(3), f.at(4), f.at(0));
        if (o.message == PwmCalculation::Ok)
            out << o.line << '\n';
        else
            out << "message " << o.message << ' ' << o.limitHz << ' ' << o.mhz << '\t'
                << PwmCalculation::MessageText(o) << '\n';
    }
    return 0;
}
