#pragma once

#include <QString>

namespace kob::test {

/// A block of loopback addresses, 127.A.B.1 to 127.A.B.255, that no other holder on the machine has while it is held,
/// whatever build or checkout the other comes from; so are its ports. The claim is an advisory lock on a file of the
/// block's in a folder, which ends with the process that holds it, however that ends. Block 127.0.0 is left to the
/// desks of `./run`.
class LoopbackBlock {
public:
    /// The first block whose file in that folder nobody else has locked. Throws when every one is held.
    explicit LoopbackBlock(const QString& folder);
    ~LoopbackBlock();
    LoopbackBlock(const LoopbackBlock&) = delete;
    LoopbackBlock& operator=(const LoopbackBlock&) = delete;

    /// Host 1 to 255 of the block.
    QString address(int host) const;

    /// A port of 127.0.0.1 that is the holder's alone, for the database cluster of a home that a test makes: a cluster
    /// served at a loopback address listens there, outside the block. It lies below the ports that the exchange draws
    /// for a home of its own choosing, such as the tests' shared ones, so that no home can draw it while the holder's
    /// cluster is down between two of its starts.
    int databasePort() const;

    /// The test program's own, claimed in `/tmp` when it is first asked for and held until the program ends. Every
    /// practice exchange of the program, and every desk on one, has its addresses from here.
    static const LoopbackBlock& ofThisProgram();

private:
    int number_ = 0;
    int lock_ = -1;
};

} // namespace kob::test
