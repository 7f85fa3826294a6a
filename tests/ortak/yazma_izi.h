#pragma once

// The client's writes as the program sent them, with how each came to be
// sent (`YazmaTuru`: checked against what the user saw, said to act on
// nothing the user saw, or straight). The mark stays inside the program;
// this reads it from the requests of every network manager of the process.

#include "cekirdek/ortak/api.h"

#include <QChildEvent>
#include <QCoreApplication>
#include <QList>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QString>

class YazmaIzi : public QObject
{
public:
    struct Yazma
    {
        QString yontem;
        QString yol; // the path, without the query
        YazmaTuru tur = YazmaTuru::dogrudan;
    };

    YazmaIzi() { QCoreApplication::instance()->installEventFilter(this); }

    // Every write since the last `temizle`, in the order sent.
    const QList<Yazma> &yazmalar() const { return yazmalar_; }
    void temizle() { yazmalar_.clear(); }
    // How the last write of that method and path was sent; none when it was
    // not sent.
    std::optional<YazmaTuru> turu(const QString &yontem, const QString &yol) const
    {
        for (qsizetype i = yazmalar_.size() - 1; i >= 0; --i) {
            if (yazmalar_[i].yontem == yontem && yazmalar_[i].yol.endsWith(yol))
                return yazmalar_[i].tur;
        }
        return std::nullopt;
    }

protected:
    bool eventFilter(QObject *nesne, QEvent *olay) override
    {
        // The reply is not a reply yet while it is being made: it is read
        // once the event loop comes back, before it can be let go.
        if (olay->type() == QEvent::ChildAdded && qobject_cast<QNetworkAccessManager *>(nesne)) {
            QPointer<QObject> cocuk = static_cast<QChildEvent *>(olay)->child();
            QMetaObject::invokeMethod(this, [this, cocuk] { oku(cocuk); }, Qt::QueuedConnection);
        }
        return false;
    }

private:
    void oku(QObject *nesne)
    {
        const auto *yanit = qobject_cast<const QNetworkReply *>(nesne);
        if (!yanit)
            return;
        QString yontem;
        switch (yanit->operation()) {
        case QNetworkAccessManager::GetOperation: return;
        case QNetworkAccessManager::HeadOperation: return;
        case QNetworkAccessManager::PutOperation: yontem = QStringLiteral("PUT"); break;
        case QNetworkAccessManager::PostOperation: yontem = QStringLiteral("POST"); break;
        case QNetworkAccessManager::DeleteOperation: yontem = QStringLiteral("DELETE"); break;
        default:
            yontem = QString::fromLatin1(yanit->request().attribute(QNetworkRequest::CustomVerbAttribute).toByteArray());
            if (yontem == QLatin1String("GET"))
                return;
        }
        yazmalar_.append({yontem, yanit->url().path(), ApiIstemcisi::yazmaTuru(yanit->request())});
    }

    QList<Yazma> yazmalar_;
};
