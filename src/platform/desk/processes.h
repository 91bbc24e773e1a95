#pragma once

#include <QStringList>

#include <vector>

namespace kob::desk {

/// The running processes of that program which belong to this user and this desk, the caller among them. The name is
/// compared without regard to case or to an ending ".exe".
std::vector<int> processesOf(const QString& deskFolder, const QString& program);

/// Starts a program as one of this desk's, without a shell and without waiting for it. False when it does not start.
bool startProcess(const QString& deskFolder, const QString& path, const QStringList& arguments = {});

/// Ends the process and waits until it has gone. False when it cannot be ended, and for the caller's own.
bool endProcess(int pid);

} // namespace kob::desk
