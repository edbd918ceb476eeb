/*
 * Translates POSIX errno values and getaddrinfo result codes into Winsock error numbers, so
 * callers compare against one set of codes whatever the platform. Several errno values share one
 * Winsock code. An errno with no counterpart passes through unchanged, while an unknown resolver
 * code becomes NoRecovery. EAI_SYSTEM defers to the errno mapping with the errno the caller saved.
 */
#include "platform/SocketErrors.h"

#include "base/WinsockErrors.h"

#include <cerrno>
#include <netdb.h>

qint32 WinsockErrorFromErrno(int error)
{
    switch (error) {
    case EINTR:
        return Winsock::Interrupted;
    case EBADF:
        return Winsock::BadFile;
    // EACCES and EPERM both come back as AccessDenied, so the difference between them is lost.
    case EACCES:
    case EPERM:
        return Winsock::AccessDenied;
    case EFAULT:
        return Winsock::Fault;
    case EINVAL:
        return Winsock::Invalid;
    case EMFILE:
    case ENFILE:
        return Winsock::TooManyFiles;
    // Where EAGAIN has the same value as EWOULDBLOCK, as on Linux, EAGAIN also lands here; a
    // second case label for it would then fail to compile.
    case EWOULDBLOCK:
        return Winsock::WouldBlock;
    case EINPROGRESS:
        return Winsock::InProgress;
    case EALREADY:
        return Winsock::Already;
    case ENOTSOCK:
        return Winsock::NotSocket;
    case EDESTADDRREQ:
        return Winsock::DestinationRequired;
    case EMSGSIZE:
        return Winsock::MessageSize;
    case EPROTOTYPE:
        return Winsock::ProtocolType;
    case ENOPROTOOPT:
        return Winsock::NoProtocolOption;
    case EPROTONOSUPPORT:
        return Winsock::ProtocolNotSupported;
    case ESOCKTNOSUPPORT:
        return Winsock::SocketTypeNotSupported;
    case EOPNOTSUPP:
        return Winsock::OperationNotSupported;
    case EPFNOSUPPORT:
        return Winsock::ProtocolFamilyNotSupported;
    case EAFNOSUPPORT:
        return Winsock::AddressFamilyNotSupported;
    case EADDRINUSE:
        return Winsock::AddressInUse;
    case EADDRNOTAVAIL:
        return Winsock::AddressNotAvailable;
    case ENETDOWN:
        return Winsock::NetworkDown;
    case ENETUNREACH:
        return Winsock::NetworkUnreachable;
    case ENETRESET:
        return Winsock::NetworkReset;
    case ECONNABORTED:
        return Winsock::ConnectionAborted;
    case ECONNRESET:
    // A send to a peer that has gone away reports EPIPE, which is read here as a reset connection.
    case EPIPE:
        return Winsock::ConnectionReset;
    case ENOBUFS:
    case ENOMEM:
        return Winsock::NoBuffers;
    case EISCONN:
        return Winsock::IsConnected;
    case ENOTCONN:
        return Winsock::NotConnected;
    case ESHUTDOWN:
        return Winsock::Shutdown;
    case ETOOMANYREFS:
        return Winsock::TooManyReferences;
    case ETIMEDOUT:
        return Winsock::TimedOut;
    case ECONNREFUSED:
        return Winsock::ConnectionRefused;
    case ELOOP:
        return Winsock::Loop;
    case ENAMETOOLONG:
        return Winsock::NameTooLong;
    case EHOSTDOWN:
        return Winsock::HostDown;
    case EHOSTUNREACH:
        return Winsock::HostUnreachable;
    case ENOTEMPTY:
        return Winsock::NotEmpty;
    case EUSERS:
        return Winsock::Users;
    case EDQUOT:
        return Winsock::QuotaExceeded;
    case ESTALE:
        return Winsock::Stale;
    case EREMOTE:
        return Winsock::Remote;
    // An errno with no Winsock counterpart is returned as its own number.
    default:
        return error;
    }
}

qint32 WinsockErrorFromResolver(int eaiError, int savedErrno)
{
    switch (eaiError) {
    case EAI_NONAME:
        return Winsock::HostNotFound;
    case EAI_AGAIN:
        return Winsock::TryAgain;
    case EAI_FAIL:
        return Winsock::NoRecovery;
#ifdef EAI_NODATA
    case EAI_NODATA:
        return Winsock::NoData;
#endif
#ifdef EAI_ADDRFAMILY
    case EAI_ADDRFAMILY:
        return Winsock::NoData;
#endif
    case EAI_FAMILY:
        return Winsock::AddressFamilyNotSupported;
    case EAI_SOCKTYPE:
        return Winsock::SocketTypeNotSupported;
    case EAI_BADFLAGS:
        return Winsock::Invalid;
    case EAI_MEMORY:
        return Winsock::NoBuffers;
    // EAI_SYSTEM leaves the cause in errno, which the caller must save right after getaddrinfo
    // because any later call may overwrite it.
    case EAI_SYSTEM:
        return WinsockErrorFromErrno(savedErrno);
    // Other resolver codes are not passed through as errno values are, so they never surface as
    // numbers outside the Winsock set.
    default:
        return Winsock::NoRecovery;
    }
}
