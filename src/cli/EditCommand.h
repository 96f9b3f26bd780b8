#pragma once

#include "BatchCommand.h"

#include "models/EditTask.h"

#include <QStringList>
#include <functional>
#include <memory>

class CommandLine;
class EditService;

// virelta edit trim|merge|speed|resize|rotate|flip …: one edit of the edit service, one ffmpeg
// run. The checks the edit screen makes come first (the input exists, a trim ends after it
// starts, a speed between 0.25 and 4); without -o the output goes beside the input as the edit
// screen names it ("clip_trimmed_{milliseconds}.mp4"). An existing output is refused unless
// --overwrite; the edit service writes it safely and removes what a failed or stopped edit began.
class EditCommand : public BatchCommand {
    Q_OBJECT
public:
    explicit EditCommand(Console &console, QObject *parent = nullptr);
    ~EditCommand() override;

    QCoro::Task<int> run(QStringList words) override;
    QCoro::Task<> interrupt() override;

private:
    using Call = std::function<QCoro::Task<std::shared_ptr<EditTask>>(EditService &service, QString output,
                                                                      bool overwrite)>;

    // What one edit does, once its command line is read.
    struct Request {
        QStringList inputs;
        QString output;
        bool overwrite = false;
        Call call;
        // What the user is told before the edit runs (sides made even), or empty.
        QString remark;
    };

    // Reads the operation's options; the request, or none when help was asked for.
    std::optional<Request> parseOperation(const QString &operation, const QStringList &words, bool &json);
    QString overviewHelp() const;

    // The context's edit service, once it is open.
    EditService *_service = nullptr;
    // The edit under way.
    QString _input;
    QString _output;
};
