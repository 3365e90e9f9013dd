#pragma once

class QNetworkAccessManager;

// The process's HTTP client: one QNetworkAccessManager at a time carries every new
// request, so that connections are reused. A request aborted past its time limit sets
// its manager aside for a fresh one. Qt reads a reply's head a byte at a time on the
// manager's own thread, for as long as bytes keep coming: a head that never ends holds
// that thread, and with it the abort and every later request of that manager, to any
// host. Dropping the manager's connection cache instead would stop its thread: the
// requests of other screens in flight on it would never end.
//
// A manager set aside carries its requests in flight to their end. After the last one
// it is asked once more, for a request its own thread refuses at once; when that comes
// back the thread is free, and the manager is deleted. Deleting it sooner would wait
// for a held thread, up to five seconds, with the window frozen.
class ClientesDeRed
{
public:
    ClientesDeRed() = delete;

    // The manager for a new request.
    static QNetworkAccessManager &actual();
    // After a time-out on one of `cliente`'s requests, before its abort (the abort may
    // start another request at once, which goes to a fresh manager).
    static void apartar(QNetworkAccessManager &cliente);
};
