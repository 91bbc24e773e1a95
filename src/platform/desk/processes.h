#pragma once

#include <QString>

#include <vector>

namespace kob::desk {

/// The running processes of that program which belong to this user and this desk, the caller among them. The name is
/// compared without regard to case or to an ending ".exe".
std::vector<int> processesOf(const QString& deskFolder, const QString& program);

/// Ends the process and waits until it has gone. False when it cannot be ended, and for the caller's own.
bool endProcess(int pid);

} // namespace kob::desk
