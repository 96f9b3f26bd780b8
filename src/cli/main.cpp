#include "CliApplication.h"
#include "core/PathEncoding.h"

#include <QCoreApplication>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("virelta"));
    QCoreApplication::setApplicationVersion(QStringLiteral(VIRELTA_VERSION));
    CliApplication cli;
    // Qt reads the arguments as UTF-8 and puts replacement characters where a byte does not fit;
    // only the bytes tell which ones arrived that way.
    QStringList undecodable;
    const QStringList arguments = QCoreApplication::arguments();
    for (int i = 1; i < argc && i < arguments.size(); ++i) {
        if (!PathEncoding::isUtf8(argv[i]))
            undecodable << arguments.at(i);
    }
    return cli.exec(arguments, undecodable);
}
