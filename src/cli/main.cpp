#include "CliApplication.h"

#include <QCoreApplication>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("virelta"));
    QCoreApplication::setApplicationVersion(QStringLiteral(VIRELTA_VERSION));
    CliApplication cli;
    return cli.exec(QCoreApplication::arguments());
}
