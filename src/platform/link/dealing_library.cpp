/*
 * Hands a fixed-width record to a routine looked up by name in the dealing library. The public
 * methods differ only in the routine's name and the integers they pass; `call` resolves the
 * routine, states the local address, lends out the record's bytes and lengths, and brings back the
 * address and the reply.
 */
#include "platform/link/dealing_library.h"

#include <QLibrary>

namespace kob::link {

// The types of `integers` become part of the routine's signature, which nothing checks at run
// time: they must match the exported function exactly.
template <class... Integers>
int DealingLibrary::call(const char* name, const FixedRecord& record, QString& address, Integers... integers) const {
    using Routine = std::int16_t (*)(char*, std::int32_t*, char*, Integers...);
    const auto routine = reinterpret_cast<Routine>(QLibrary::resolve(path_, name));
    if (!routine) {
        throw Error(Error::kFileNotFound, "No se puede cargar la biblioteca de negociación " + path_);
    }
    if (const auto from = reinterpret_cast<void (*)(const char*)>(QLibrary::resolve(path_, "enviar_desde"))) {
        from(localAddress_.toLatin1().constData());
    }
    // Copies, since the routine takes writable pointers and the record is const.
    QByteArray image = record.image();
    std::vector<std::int32_t> lengths = record.lengths();
    QByteArray addressBuffer = address.toLatin1() + QByteArray(64, '\0');
    const int reply = routine(image.data(), lengths.data(), addressBuffer.data(), integers...);
    address = QString::fromLatin1(addressBuffer.constData());
    return reply;
}

int DealingLibrary::enviar_datos(const FixedRecord& record, QString& address, int port, int operation, int flag) const {
    return call("enviar_datos", record, address, port, operation, flag);
}

int DealingLibrary::enviar_orden(const FixedRecord& record, QString& address, int port, int flag) const {
    return call("enviar_orden", record, address, port, flag);
}

int DealingLibrary::enviar_senal(const FixedRecord& record, QString& address, int port, int flag) const {
    return call("enviar_senal", record, address, port, flag);
}

int DealingLibrary::enviar_subasta(const FixedRecord& record, QString& address, int port, int flag) const {
    return call("enviar_subasta", record, address, port, flag);
}

} // namespace kob::link
