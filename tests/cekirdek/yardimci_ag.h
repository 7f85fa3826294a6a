#pragma once

#include <QByteArray>
#include <QList>
#include <QSslCertificate>
#include <QSslKey>
#include <QTcpServer>
#include <QUrl>

class QTcpSocket;

// Loopback servers that misbehave in one chosen way, for the API client's
// address fallback.
class HamSunucu : public QTcpServer
{
    Q_OBJECT
public:
    enum class Davranis {
        yanitla,     // sends `yanit` once the request has arrived, then closes
        bekle,       // takes the request and never answers
        sifirla,     // takes the request and drops the connection
        basliklarVeBekle, // sends the status and headers, never the body
        durmadanYaz, // sends the status and headers, then a body without end
    };

    explicit HamSunucu(Davranis davranis, QByteArray yanit = {});

    // A whole HTTP answer with the given status, content type and body.
    static QByteArray http(int durum, const QByteArray &icerikTuru, const QByteArray &govde);

    QUrl adres() const;
    // How many requests arrived whole (request line, headers and body).
    int istekSayisi() const { return istekSayisi_; }
    QList<QByteArray> istekler;

    // A loopback address where nothing listens.
    static QUrl kapaliAdres();

Q_SIGNALS:
    // A request arrived whole (after it was answered, where the server answers).
    void istekGeldi();

protected:
    void incomingConnection(qintptr tanitici) override;
    virtual QTcpSocket *soketKur(qintptr tanitici);

private:
    void okundu(QTcpSocket *soket);

    Davranis davranis_;
    QByteArray yanit_;
    int istekSayisi_ = 0;
    QList<QTcpSocket *> bekleyenler_;
};

// Answers like HamSunucu::yanitla, over TLS with a throwaway self-signed
// certificate that no client trusts.
class GuvensizTlsSunucu : public HamSunucu
{
    Q_OBJECT
public:
    explicit GuvensizTlsSunucu(QByteArray yanit);
    QUrl adres() const;

protected:
    QTcpSocket *soketKur(qintptr tanitici) override;

private:
    QSslCertificate sertifika_;
    QSslKey anahtar_;
};
