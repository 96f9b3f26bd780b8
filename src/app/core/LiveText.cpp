/*
 * Calls the stored wording at every read; without one, the text is empty.
 */
#include "core/LiveText.h"

LiveText::LiveText(std::function<QString()> wording) : _wording(std::move(wording)) {}

QString LiveText::text() const
{
    return _wording ? _wording() : QString();
}
