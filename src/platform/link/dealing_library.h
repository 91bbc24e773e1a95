#pragma once

#include <QString>

#include "platform/link/fixed_record.h"

namespace kob::link {

/// The library through which records reach the dealing server, loaded at the first call. A call blocks, without
/// running the event loop, until it has the server's reply. A missing library or routine is an error.
/// The library may rewrite the address, and what it leaves there stays. A library that exports `enviar_desde` is told
/// before each call the desk's own address, from which the record is to leave.
class DealingLibrary {
public:
    explicit DealingLibrary(QString path, QString localAddress = {})
        : path_(std::move(path)), localAddress_(std::move(localAddress)) {}

    int enviar_datos(const FixedRecord& record, QString& address, int port, int operation, int flag) const;
    int enviar_orden(const FixedRecord& record, QString& address, int port, int flag) const;
    int enviar_senal(const FixedRecord& record, QString& address, int port, int flag) const;
    int enviar_subasta(const FixedRecord& record, QString& address, int port, int flag) const;

private:
    template <class... Integers>
    int call(const char* name, const FixedRecord& record, QString& address, Integers... integers) const;

    QString path_;
    QString localAddress_;
};

} // namespace kob::link
