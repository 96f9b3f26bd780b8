#pragma once

#include "widgets/common/TaskRowItem.h"

// A card of the Convert screen's progress list: "취소" while the task runs, "재시도" when it failed
// or was cancelled, "제거" whenever it does not run, and for a finished output "폴더에서 보기" and
// "열기". Percentages have one decimal, times remaining Korean units; a failure's message takes up
// to two lines.
class ConvertTaskItem : public TaskRowItem {
    Q_OBJECT
public:
    using TaskRowItem::TaskRowItem;

    QList<Action> actions(const QModelIndex &index) const override;
    QString percentText(double progress) const override;
    QString remainingText(std::chrono::seconds eta) const override;
    QString statusLine(const QModelIndex &index) const override;

protected:
    int errorLines() const override { return 2; }
};
