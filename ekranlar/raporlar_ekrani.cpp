/*
 * Opens the print preview of a report and waits until it is closed. pdfAc() copies the session's
 * profile, fonts and logo, wraps them with the report's builder into a function of the page
 * layout, and gives that to the preview. cerceve() makes the heading data for each such call.
 * Errors on the way end as a notification over the calling widget, if it still exists.
 */
#include "ekranlar/raporlar_ekrani.h"

#include "bilesenler/ortak.h"
#include "cekirdek/oturum.h"
#include "ekranlar/baski_onizleme.h"
#include "ekranlar/masaustu_kabuk.h"

#include <QCoro/QCoroSignal>
#include <QPointer>

#include <stdexcept>

namespace raporlar_ekrani {

RaporBasligi cerceve(const Profil &profil, const PdfYaziTipleri &yaziTipleri, const std::optional<QByteArray> &logo,
                     const QMap<QString, QString> &yardimcilar, const PdfDuzeni &duzen)
{
    RaporBasligi c;
    c.okulAdi = profil.okul.ad;
    c.mudurAdi = profil.okul.mudurAdi;
    c.mudurUnvani = profil.okul.mudurUnvani;
    c.yardimcilar = profil.okul.mudurYardimcilari;
    // insert() replaces the value of an existing key, so the caller's assistants win over the
    // school's, and keys the caller leaves out keep the school's.
    for (auto it = yardimcilar.cbegin(); it != yardimcilar.cend(); ++it)
        c.yardimcilar.insert(it.key(), it.value());
    c.logo = logo;
    c.bugun = profil.bugun;
    c.yaziTipleri = yaziTipleri;
    c.duzen = duzen;
    return c;
}

QCoro::Task<> pdfAc(QWidget *yer, QString ad, PdfKurucu kurucu, QMap<QString, QString> yardimcilar, bool cizelge)
{
    QPointer<QWidget> ekran = yer;
    try {
        Oturum &oturum = OturumKapsami::oku();
        // Thrown so that a missing session ends in the same notification as a failed build.
        if (!oturum.profil())
            throw std::runtime_error("Oturum açık değil.");
        const Profil profil = *oturum.profil();
        const PdfYaziTipleri yaziTipleri = RaporBasligi::yaziTipleriYukle();
        const std::optional<QByteArray> logo = oturum.logo();
        // The frame holds what was true when the preview opened.
        BaskiOnizleme::BelgeIslemi islem = [=](const PdfDuzeni &duzen) {
            return pdf_raporlari::olustur(kurucu, cerceve(profil, yaziTipleri, logo, yardimcilar, duzen));
        };
        if (!ekran)
            co_return;
        auto *onizleme = new BaskiOnizleme(ad, std::move(islem), cizelge);
        // The page's end is relayed by an object that outlives it.
        ortak::ayrinti::PencereBekleyici kapanis;
        // Queued, so the waiting coroutine resumes from the event loop and not inside the
        // preview's destructor.
        QObject::connect(onizleme, &QObject::destroyed, &kapanis, [&kapanis] { Q_EMIT kapanis.bitti(0); },
                         Qt::QueuedConnection);
        if (BolumYigini *yigin = BolumYigini::bul(ekran)) {
            yigin->sayfaAc(onizleme);
        } else {
            // The wait below ends with the preview's destruction, so a window of its own must be
            // deleted on closing, not just hidden.
            onizleme->setAttribute(Qt::WA_DeleteOnClose);
            onizleme->setWindowTitle(QStringLiteral("Baskı önizleme"));
            onizleme->resize(1280, 860);
            onizleme->show();
        }
        co_await qCoro(&kapanis, &ortak::ayrinti::PencereBekleyici::bitti);
    } catch (const std::exception &h) {
        if (ekran)
            ortak::bildir(ekran, QStringLiteral("PDF oluşturulamadı: ") + QString::fromUtf8(h.what()), true);
    }
}

QCoro::Task<> raporPdfAc(QWidget *yer, QString ad, PdfKurucu kurucu, QMap<QString, QString> yardimcilar,
                         bool cizelge)
{
    co_await pdfAc(yer, std::move(ad), std::move(kurucu), std::move(yardimcilar), cizelge);
}

} // namespace raporlar_ekrani
