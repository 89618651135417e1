#include "ServerAddress.h"

#include <QUrl>
#include <QUrlQuery>

namespace {

// Writes the message only when error is given, and returns nullopt so callers can return its
// result directly; the message never quotes the typed text.
std::nullopt_t refused(QString *error, const QString &why)
{
    if (error)
        *error = QStringLiteral("Veritabanı sunucusunun adresi geçersiz: %1\n"
                                "Örnek: postgresql://kullanici@sunucu:5432/klinik")
                     .arg(why);
    return std::nullopt;
}

bool isPort(int port)
{
    return port > 0 && port < 65536;
}

} // namespace

std::optional<ServerAddress> ServerAddress::parse(const QString &text, QString *error)
{
    const QUrl url(text.trimmed(), QUrl::StrictMode);
    // The scheme is checked before validity so that a wrong scheme gets its own message.
    if (url.scheme() != QLatin1String("postgresql") && url.scheme() != QLatin1String("postgres"))
        return refused(error, QStringLiteral("adres \"postgresql://\" ile başlamalıdır."));
    if (!url.isValid())
        return refused(error, QStringLiteral("adres okunamadı (sunucu adını ve bağlantı noktasını "
                                             "denetleyiniz)."));
    if (!url.password().isEmpty())
        return refused(error, QStringLiteral("şifre adrese yazılmaz; ayarlardaki veritabanı "
                                             "şifresi ya da PGPASSWORD kullanılır."));
    ServerAddress address;
    address.user = url.userName();
    address.host = url.host();
    // An address without a port gets DefaultPort.
    address.port = url.port(DefaultPort);
    // The path "/klinik" gives "klinik"; "/a/b" keeps a slash and is refused below.
    address.database = url.path().mid(1);
    const QUrlQuery query(url);
    // Query items override the URL's host and port; when a key repeats, the last item wins.
    for (const auto &[key, value] : query.queryItems(QUrl::FullyDecoded)) {
        if (key == QLatin1String("host")) {
            address.host = value;
        } else if (key == QLatin1String("port")) {
            bool number = false;
            address.port = value.toInt(&number);
            // A port that is not a number becomes 0, which isPort refuses.
            if (!number)
                address.port = 0;
        } else {
            // Any other key refuses the whole address, and the message names only the key.
            return refused(error, QStringLiteral("\"%1\" seçeneği bilinmiyor.").arg(key));
        }
    }
    // A socket address has an empty URL host, so it passes only through a host query item.
    if (address.host.isEmpty())
        return refused(error, QStringLiteral("sunucu adı yazılmamış."));
    if (!isPort(address.port))
        return refused(error, QStringLiteral("bağlantı noktası 1 ile 65535 arasında olmalıdır."));
    if (address.database.isEmpty() || address.database.contains(u'/'))
        return refused(error, QStringLiteral("veritabanının adı yazılmamış."));
    if (address.user.isEmpty())
        return refused(error, QStringLiteral("kullanıcı adı yazılmamış."));
    return address;
}

QString ServerAddress::toString() const
{
    QUrl url;
    url.setScheme(QStringLiteral("postgresql"));
    url.setUserName(user);
    url.setPath(u'/' + database);
    if (host.startsWith(u'/')) {
        // A socket folder is no host name: it goes in the query, with the port.
        url.setHost(QString());
        QUrlQuery query;
        query.addQueryItem(QStringLiteral("host"), host);
        query.addQueryItem(QStringLiteral("port"), QString::number(port));
        url.setQuery(query);
    } else {
        url.setHost(host);
        url.setPort(port);
    }
    // toString writes a socket folder as a query item, and parse reads it back the same way.
    return url.toString(QUrl::FullyEncoded);
}
