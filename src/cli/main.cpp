#include "CliApplication.h"
#include "core/PathEncoding.h"
#include "core/UiLanguage.h"
#include "main/AppTranslator.h"

#include <QCoreApplication>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("virelta"));
    QCoreApplication::setApplicationVersion(QStringLiteral(VIRELTA_VERSION));
    // The environment's language (LC_ALL, LC_MESSAGES, LANG, LANGUAGE) for every message and the
    // help; the JSON forms' names do not change with it.
    AppTranslator translator;
    translator.setLanguage(UiLanguage::fromEnvironment());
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
