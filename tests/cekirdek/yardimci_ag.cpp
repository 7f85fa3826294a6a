/*
 * Small servers on the local machine that give network tests a well-behaved or a difficult peer.
 * HamSunucu gathers the bytes of a connection until the request is whole, records it, acts as its
 * Davranis says and then emits istekGeldi. GuvensizTlsSunucu answers over TLS, with a self-signed
 * certificate made in its constructor and given to the sockets in its soketKur.
 */
#include "yardimci_ag.h"

#include <QSslSocket>
#include <QTcpSocket>

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

namespace {

// The request is whole when its headers ended and Content-Length bytes of
// body followed.
bool tamMi(const QByteArray &veri)
{
    const qsizetype son = veri.indexOf("\r\n\r\n");
    if (son < 0)
        return false;
    // Stays 0 without a Content-Length, so a GET is whole at the blank line.
    qsizetype uzunluk = 0;
    for (const QByteArray &satir : veri.left(son).split('\n')) {
        const QByteArray s = satir.trimmed().toLower();
        if (s.startsWith("content-length:"))
            uzunluk = s.mid(15).trimmed().toLongLong();
    }
    return veri.size() >= son + 4 + uzunluk;
}

QByteArray pem(int (*yaz)(BIO *, void *), void *nesne)
{
    BIO *bio = BIO_new(BIO_s_mem());
    yaz(bio, nesne);
    char *veri = nullptr;
    const long boy = BIO_get_mem_data(bio, &veri);
    // The memory belongs to the BIO, so the bytes are copied out before it is freed.
    QByteArray sonuc(veri, boy);
    BIO_free(bio);
    return sonuc;
}

} // namespace

HamSunucu::HamSunucu(Davranis davranis, QByteArray yanit)
    : davranis_(davranis), yanit_(std::move(yanit))
{
    // No port is given, so the system picks a free one and serverPort() reports it.
    listen(QHostAddress::LocalHost);
}

QByteArray HamSunucu::http(int durum, const QByteArray &icerikTuru, const QByteArray &govde)
{
    QByteArray y = "HTTP/1.1 " + QByteArray::number(durum) + " X\r\n";
    if (!icerikTuru.isEmpty())
        y += "Content-Type: " + icerikTuru + "\r\n";
    y += "Content-Length: " + QByteArray::number(govde.size()) + "\r\nConnection: close\r\n\r\n" + govde;
    return y;
}

QUrl HamSunucu::adres() const
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(serverPort()));
}

QUrl HamSunucu::kapaliAdres()
{
    // Binding and closing yields a port that was free a moment ago, so a connection to it should
    // be refused.
    QTcpServer gecici;
    gecici.listen(QHostAddress::LocalHost);
    const quint16 port = gecici.serverPort();
    gecici.close();
    return QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(port));
}

QTcpSocket *HamSunucu::soketKur(qintptr tanitici)
{
    auto *soket = new QTcpSocket(this);
    soket->setSocketDescriptor(tanitici);
    return soket;
}

void HamSunucu::incomingConnection(qintptr tanitici)
{
    QTcpSocket *soket = soketKur(tanitici);
    soket->setProperty("tampon", QByteArray());
    connect(soket, &QTcpSocket::readyRead, this, [this, soket] { okundu(soket); });
}

void HamSunucu::okundu(QTcpSocket *soket)
{
    QByteArray tampon = soket->property("tampon").toByteArray() + soket->readAll();
    soket->setProperty("tampon", tampon);
    // A request may come in pieces, and bytes after the first whole one are ignored: one count per
    // connection.
    if (!tamMi(tampon) || soket->property("alindi").toBool())
        return;
    soket->setProperty("alindi", true);
    ++istekSayisi_;
    istekler.append(tampon);
    switch (davranis_) {
    case Davranis::yanitla:
        soket->write(yanit_);
        soket->disconnectFromHost();
        break;
    case Davranis::bekle:
        bekleyenler_.append(soket);
        break;
    case Davranis::sifirla:
        soket->abort();
        // Deletion is put off because this runs inside a signal of the same socket.
        soket->deleteLater();
        break;
    case Davranis::basliklarVeBekle:
        // Promises 100 bytes of body and sends none; flush pushes the headers out now.
        soket->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 100\r\n\r\n");
        soket->flush();
        bekleyenler_.append(soket);
        break;
    case Davranis::durmadanYaz: {
        // Without a Content-Length the body ends when the connection closes, which this side does
        // not do.
        soket->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nConnection: close\r\n\r\n[");
        // A megabyte at a time, each once the last has gone.
        const auto yaz = [soket] {
            // bytesWritten also fires for part of a block; waiting for zero keeps at most one
            // megabyte queued.
            if (soket->bytesToWrite() == 0)
                soket->write(QByteArray(1 << 20, '1'));
        };
        connect(soket, &QTcpSocket::bytesWritten, soket, yaz);
        yaz();
        break;
    }
    }
    Q_EMIT istekGeldi();
}

GuvensizTlsSunucu::GuvensizTlsSunucu(QByteArray yanit)
    : HamSunucu(Davranis::yanitla, std::move(yanit))
{
    EVP_PKEY *anahtar = EVP_EC_gen("P-256");
    X509 *x = X509_new();
    // The version counts from zero, so 2 means version 3.
    X509_set_version(x, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(x), 1);
    X509_gmtime_adj(X509_getm_notBefore(x), -60);
    X509_gmtime_adj(X509_getm_notAfter(x), 3600);
    X509_set_pubkey(x, anahtar);
    X509_NAME *ad = X509_get_subject_name(x);
    X509_NAME_add_entry_by_txt(ad, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char *>("127.0.0.1"), -1, -1, 0);
    // Issuer equals subject, which makes it self-signed; the signature comes last because it
    // covers the fields set above.
    X509_set_issuer_name(x, ad);
    X509_sign(x, anahtar, EVP_sha256());
    sertifika_ = QSslCertificate(pem([](BIO *b, void *n) { return PEM_write_bio_X509(b, static_cast<X509 *>(n)); }, x));
    anahtar_ = QSslKey(pem([](BIO *b, void *n) {
                           return PEM_write_bio_PrivateKey(b, static_cast<EVP_PKEY *>(n), nullptr, nullptr, 0,
                                                           nullptr, nullptr);
                       }, anahtar),
                       QSsl::Ec);
    X509_free(x);
    EVP_PKEY_free(anahtar);
}

QUrl GuvensizTlsSunucu::adres() const
{
    return QUrl(QStringLiteral("https://127.0.0.1:%1/").arg(serverPort()));
}

QTcpSocket *GuvensizTlsSunucu::soketKur(qintptr tanitici)
{
    auto *soket = new QSslSocket(this);
    soket->setSocketDescriptor(tanitici);
    // Certificate and key have to be in place before the handshake starts.
    soket->setLocalCertificate(sertifika_);
    soket->setPrivateKey(anahtar_);
    soket->startServerEncryption();
    return soket;
}
