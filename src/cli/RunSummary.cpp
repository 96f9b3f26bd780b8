/*
 * Counts outcomes by status and turns the tally into a summary line, a JSON object or an exit
 * code; each count scans the whole list.
 */
#include "RunSummary.h"

#include "ExitCode.h"

#include <algorithm>

int RunSummary::count(TaskOutcome::Status status) const
{
    return static_cast<int>(std::count_if(_outcomes.cbegin(), _outcomes.cend(),
                                          [status](const TaskOutcome &outcome) { return outcome.status == status; }));
}

QString RunSummary::text() const
{
    QString text = tr("완료 %1 · 실패 %2 · 취소 %3")
                       .arg(count(TaskOutcome::Status::completed))
                       .arg(count(TaskOutcome::Status::failed))
                       .arg(count(TaskOutcome::Status::cancelled));
    // Unstarted work is named only when there is some, so an ordinary run keeps the three-part
    // line.
    if (const int unstarted = count(TaskOutcome::Status::notStarted); unstarted > 0)
        text += tr(" · 시작 안 함 %1").arg(unstarted);
    return text;
}

nlohmann::ordered_json RunSummary::toJson() const
{
    nlohmann::ordered_json json;
    json["completed"] = count(TaskOutcome::Status::completed);
    json["failed"] = count(TaskOutcome::Status::failed);
    json["cancelled"] = count(TaskOutcome::Status::cancelled);
    json["not_started"] = count(TaskOutcome::Status::notStarted);
    // Set before the loop so an empty run writes [] rather than leaving the key out.
    json["results"] = nlohmann::ordered_json::array();
    for (const TaskOutcome &outcome : _outcomes)
        json["results"].push_back(outcome.toJson());
    return json;
}

int RunSummary::exitCode() const
{
    // An empty summary counts as success, since 0 completed equals 0 outcomes.
    return count(TaskOutcome::Status::completed) == _outcomes.size() ? ExitCode::success : ExitCode::failure;
}
