#pragma once

#include <QStringList>

#include <vector>

namespace kob::desk {

/// The running processes of that program which belong to this user and this desk, the caller among them. The name is
/// compared without regard to case or to an ending ".exe".
std::vector<int> processesOf(const QString& deskFolder, const QString& program);

/// Whether the process started before the caller. Of two started in the same tick of the system's clock, the one of the
/// lower number counts as the earlier, so that each of them takes the same one for it. False for one that has gone.
bool startedBeforeThis(int pid);

/// Starts a program as one of this desk's, without a shell and without waiting for it. False when it does not start.
bool startProcess(const QString& deskFolder, const QString& path, const QStringList& arguments = {});

/// Ends the process and waits until it has gone. False when it cannot be ended, and for the caller's own.
bool endProcess(int pid);

} // namespace kob::desk
