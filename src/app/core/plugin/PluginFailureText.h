#pragma once

#include <QString>
#include <exception>

// The short Korean sentences a plugin card shows for a failed operation. The manager puts one into
// each PluginException it raises (its reason); the raw message, curl's and unzip's words included,
// goes to the log only. Failures any download shares are FailureReason's words.
namespace PluginFailureText {

QString notListed();
QString unsupported();
QString dependencyCycle();
// A plugin this one needs could not be installed: "{name}: {reason}".
QString dependencyFailed(const QString &dependencyName, const QString &reason);
QString notOnServer();
QString archiveRefused();
QString executableMissing();
QString cannotWrite();
QString notReady();
QString unknown();

// A failed curl run by its exit code (the HTTP status read from its error text), in
// FailureReason's download words except where a plugin's own are plainer.
QString ofCurl(int exitCode, const QString &errorText);
// A failure's sentence: a PluginException's reason in the language of this moment, else unknown().
QString of(const std::exception &failure);
QString of(std::exception_ptr failure);

} // namespace PluginFailureText
