/*
 * Keeps secrets in the platform's keychain and plain preferences in QSettings. Each
 * TelefonGizliDeposu call builds one keychain job, lets calistir run it to its end and turns a
 * failure into GizliDepoHatasi; BellekGizliDeposu overrides the same three calls with a map. The
 * tercih functions run synchronously, each on a fresh QSettings object.
 */
#include "cekirdek/ortak/depo.h"

#include <QSettings>
#include <QCoro/QCoroSignal>
#include <qt6keychain/keychain.h>

#include <memory>

namespace {

// Runs one keychain job to its end. The job is owned here, not deleted by
// the keychain when it finishes, so its result can still be read.
template <typename Is>
QCoro::Task<std::unique_ptr<Is>> calistir(std::unique_ptr<Is> is)
{
    is->setAutoDelete(false);
    QKeychain::Job *j = is.get();
    // The wait is set up before start(), so a job that finishes at once is still noticed.
    auto bitis = qCoro(j, &QKeychain::Job::finished);
    is->start();
    co_await std::move(bitis);
    co_return is;
}

GizliDepoHatasi hata(const QKeychain::Job &is)
{
    return GizliDepoHatasi(is.errorString().toStdString());
}

QSettings ayarlar()
{
    return QSettings(QStringLiteral("Kavrola"), QStringLiteral("Kavrola"));
}

} // namespace

TelefonGizliDeposu::TelefonGizliDeposu(QString hizmet)
    : hizmet_(std::move(hizmet))
{
}

TelefonGizliDeposu::~TelefonGizliDeposu() = default;

QCoro::Task<std::optional<QString>> TelefonGizliDeposu::oku(QString anahtar)
{
    auto is = std::make_unique<QKeychain::ReadPasswordJob>(hizmet_);
    is->setKey(anahtar);
    is = co_await calistir(std::move(is));
    // A missing entry is an ordinary answer, so it must be told apart before the general error
    // test below.
    if (is->error() == QKeychain::EntryNotFound)
        co_return std::nullopt;
    if (is->error() != QKeychain::NoError)
        throw hata(*is);
    co_return is->textData();
}

QCoro::Task<> TelefonGizliDeposu::yaz(QString anahtar, QString deger)
{
    auto is = std::make_unique<QKeychain::WritePasswordJob>(hizmet_);
    is->setKey(anahtar);
    is->setTextData(deger);
    is = co_await calistir(std::move(is));
    if (is->error() != QKeychain::NoError)
        throw hata(*is);
}

QCoro::Task<> TelefonGizliDeposu::sil(QString anahtar)
{
    auto is = std::make_unique<QKeychain::DeletePasswordJob>(hizmet_);
    is->setKey(anahtar);
    is = co_await calistir(std::move(is));
    // EntryNotFound passes, so deleting twice succeeds both times.
    if (is->error() != QKeychain::NoError && is->error() != QKeychain::EntryNotFound)
        throw hata(*is);
}

QCoro::Task<std::optional<QString>> BellekGizliDeposu::oku(QString anahtar)
{
    // The counter drops before the throw: with okumaHatasi at 2, two reads fail and the third
    // reaches the map.
    if (okumaHatasi > 0) {
        --okumaHatasi;
        throw GizliDepoHatasi("okuma hatası (deneme)");
    }
    const auto it = kayitlar.constFind(anahtar);
    co_return it == kayitlar.cend() ? std::nullopt : std::optional<QString>(*it);
}

QCoro::Task<> BellekGizliDeposu::yaz(QString anahtar, QString deger)
{
    // Tested before the insert, so a failed write leaves the old text in place.
    if (yazmaHatasi > 0) {
        --yazmaHatasi;
        throw GizliDepoHatasi("yazma hatası (deneme)");
    }
    kayitlar.insert(anahtar, deger);
    co_return;
}

QCoro::Task<> BellekGizliDeposu::sil(QString anahtar)
{
    if (silmeHatasi > 0) {
        --silmeHatasi;
        throw GizliDepoHatasi("silme hatası (deneme)");
    }
    kayitlar.remove(anahtar);
    // Noted even when the map held no such key; a delete that threw above is not noted.
    silinenler.append(anahtar);
    co_return;
}

namespace tercih {

std::optional<QString> metin(QLatin1String anahtar)
{
    const QVariant deger = ayarlar().value(anahtar);
    // An invalid QVariant means the key is absent; a stored empty text is valid and comes back as
    // such.
    if (!deger.isValid())
        return std::nullopt;
    return deger.toString();
}

void metinYaz(QLatin1String anahtar, const QString &deger)
{
    ayarlar().setValue(anahtar, deger);
}

bool mantiksal(QLatin1String anahtar, bool varsayilan)
{
    // A stored bool reads back as the text "true" or "false"; other text, such as "1", yields
    // varsayilan.
    const QString deger = ayarlar().value(anahtar).toString();
    if (deger == QLatin1String("true"))
        return true;
    if (deger == QLatin1String("false"))
        return false;
    return varsayilan;
}

void mantiksalYaz(QLatin1String anahtar, bool deger)
{
    ayarlar().setValue(anahtar, deger);
}

void sil(QLatin1String anahtar)
{
    ayarlar().remove(anahtar);
}

} // namespace tercih
