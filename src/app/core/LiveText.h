#pragma once

#include <QString>
#include <functional>
#include <utility>

// A sentence a state holder keeps to show later. It is worded again at every reading, so a
// language chosen in between shows through the next time a screen asks for it.
class LiveText
{
public:
    LiveText() = default;
    explicit LiveText(std::function<QString()> wording);

    QString text() const;

private:
    std::function<QString()> _wording;
};
