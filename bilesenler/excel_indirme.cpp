/*
 * Carries a workbook from the function that builds it to a file on the user's disk. excelVer runs
 * the steps in a fixed order, and a cancel or a failure ends it before the next one: build the
 * bytes, ask for a path, settle the extension, post the log entry, write. ogrenciListesiniIndir
 * loads the students first and hands excelVer a builder that owns copies of all it needs. A widget
 * can be destroyed during each wait, so widgets are held in a QPointer and checked before use.
 */
#include "bilesenler/excel_indirme.h"

#include "bilesenler/dosya_secimi.h"
#include "bilesenler/dugmeler.h"
#include "bilesenler/ikonlar.h"
#include "bilesenler/kutular.h"
#include "bilesenler/ortak.h"
#include "cekirdek/ogrenciler/ogrenci_islemleri.h"
#include "cekirdek/ogrenciler/ogrenci_listesi.h"
#include "cekirdek/ortak/oturum.h"
#include "raporlar/excel_raporlari.h"
#include "theme/app_theme.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QPointer>
#include <QSaveFile>

namespace dosya_kaydi {

namespace {

// The strings are taken by value because the coroutine still runs after its caller's temporaries
// are gone.
QCoro::Task<std::optional<QString>> sistemPenceresi(QWidget *baglam, QString baslik, QString onerilenAd,
                                                    QString uzanti, QString suzgec)
{
    QPointer<QFileDialog> pencere = dosya_secimi::pencere(baglam, baslik);
    pencere->setAcceptMode(QFileDialog::AcceptSave);
    pencere->setFileMode(QFileDialog::AnyFile);
    pencere->setNameFilter(suzgec);
    pencere->setDefaultSuffix(uzanti);
    pencere->selectFile(onerilenAd);
    const int sonuc = co_await ortak::pencereSonucu(pencere);
    // The dialog may have been destroyed during the wait, which empties the QPointer; this counts
    // as a cancel.
    if (!pencere)
        co_return std::nullopt;
    const QStringList secilen = pencere->selectedFiles();
    pencere->deleteLater();
    if (sonuc != QDialog::Accepted || secilen.isEmpty())
        co_return std::nullopt;
    co_return secilen.front();
}

} // namespace

KayitPenceresi &kayitPenceresi()
{
    // Made on the first call and returned by reference, so an assignment through it holds for
    // every later save.
    static KayitPenceresi pencere = sistemPenceresi;
    return pencere;
}

QString uzantili(const QString &ad, const QString &uzanti)
{
    // With "xlsx", "rapor" becomes "rapor.xlsx" and "9.A" becomes "9.A.xlsx", while "Rapor.XLSX"
    // stays as it is.
    const QString son = QLatin1Char('.') + uzanti;
    return ad.endsWith(son, Qt::CaseInsensitive) ? ad : ad + son;
}

QCoro::Task<std::optional<QString>> yazilacakYol(QWidget *baglam, QString secilen, QString uzanti)
{
    const QString yol = uzantili(secilen, uzanti);
    // An unchanged name was already covered by the dialog. A changed one needs the question only
    // when it hits a file: "liste.v2" turns into "liste.v2.xlsx" and asks if that exists.
    if (yol == secilen || !QFileInfo::exists(yol))
        co_return yol;
    const bool degistir = co_await ortak::sor(
        baglam, QStringLiteral("Dosya zaten var"),
        QStringLiteral("\"%1\" adlı dosya zaten var. Üzerine yazılsın mı?").arg(QFileInfo(yol).fileName()),
        QStringLiteral("Vazgeç"), QStringLiteral("Üzerine yaz"), std::nullopt, QColor::fromRgba(AppTheme::kirmizi));
    if (!degistir)
        co_return std::nullopt;
    co_return yol;
}

std::optional<QString> yaz(const QString &yol, const QByteArray &bayt)
{
    QSaveFile dosya(yol);
    // The tests run from left to right and stop at the first failure; a short write counts as one.
    // When commit() is not reached, QSaveFile drops its temporary file and an existing target
    // keeps its old content.
    if (!dosya.open(QIODevice::WriteOnly) || dosya.write(bayt) != bayt.size() || !dosya.commit())
        return dosya.errorString();
    return std::nullopt;
}

} // namespace dosya_kaydi

namespace excel_indirme {

QCoro::Task<> excelVer(QWidget *baglam, QString onerilenAd, nlohmann::ordered_json kayit,
                       std::function<QByteArray()> kurucu)
{
    QPointer<QWidget> ekran = baglam;
    try {
        Oturum &oturum = OturumKapsami::oku();
        QByteArray bayt;
        try {
            // Built before the first wait of this function, so a builder that fails is reported
            // before the user is asked for a place.
            bayt = kurucu();
        } catch (const std::exception &h) {
            ortak::bildir(ekran, QStringLiteral("Excel oluşturulamadı: ") + QString::fromUtf8(h.what()), true);
            co_return;
        }
        const std::optional<QString> secilen = co_await dosya_kaydi::kayitPenceresi()(
            ekran, QStringLiteral("Excel dosyasını kaydet"), dosya_kaydi::uzantili(onerilenAd, QStringLiteral("xlsx")),
            QStringLiteral("xlsx"), QStringLiteral("Excel çalışma kitabı (*.xlsx)"));
        if (!secilen || !ekran)
            co_return;
        const std::optional<QString> yol = co_await dosya_kaydi::yazilacakYol(ekran, *secilen, QStringLiteral("xlsx"));
        if (!yol || !ekran)
            co_return;
        try {
            // `cagri` is a named local: the lambda and the body it owns stay in this coroutine's
            // frame until the request has ended. `kayit` is not used again and can be moved.
            auto cagri = [govde = std::move(kayit)](ApiIstemcisi &api) {
                return api.post(QStringLiteral("/v1/yonetim/excel-indirme"), govde);
            };
            co_await ButunKayit::gorulmedenYaz(oturum, cagri);
        } catch (const std::exception &h) {
            // Leaving here keeps the rule that no file is written for a download the server has
            // not logged.
            if (ekran)
                ortak::bildir(ekran, api::hataMetni(h), true);
            co_return;
        }
        // The server has recorded the download: the file is written even
        // when the screen has gone meanwhile.
        if (const auto hata = dosya_kaydi::yaz(*yol, bayt)) {
            if (ekran)
                ortak::bildir(ekran, QStringLiteral("Dosya kaydedilemedi: ") + *hata, true);
            co_return;
        }
        if (ekran)
            ortak::bildir(ekran, QStringLiteral("Excel kaydedildi: ") + *yol);
    } catch (const std::exception &h) {
        // Reached by what the inner handlers do not cover, such as an exception from the session
        // lookup or from one of the dialogs.
        if (ekran)
            ortak::bildir(ekran, api::hataMetni(h), true);
    }
}

QString ogrenciListesiAdi(const std::optional<QString> &liste)
{
    // "kilik_kiyafet" gives "Genel_Ogrenci_Listesi"; a key that is not in the table is used as it
    // stands, with the same ending.
    static const std::pair<const char *, const char *> adlar[] = {
        {"kilik_kiyafet", "Genel_Ogrenci"}, {"yemekhane", "Yemekhane"}, {"tasimali", "Tasimali"}, {"pansiyon", "Pansiyon"}};
    if (!liste)
        return QStringLiteral("Tum_Ogrenciler");
    for (const auto &[anahtar, ad] : adlar) {
        if (*liste == QLatin1String(anahtar))
            return QLatin1String(ad) + QStringLiteral("_Listesi");
    }
    return *liste + QStringLiteral("_Listesi");
}

QCoro::Task<> ogrenciListesiniIndir(QWidget *baglam, std::optional<QString> liste)
{
    QPointer<QWidget> ekran = baglam;
    try {
        Oturum &oturum = OturumKapsami::oku();
        const QString yol = liste ? QStringLiteral("/v1/ogrenciler?liste=") + api::kodla(*liste)
                                  : QStringLiteral("/v1/ogrenciler");
        QList<Ogrenci> ogrenciler;
        try {
            auto cagri = [yol](ApiIstemcisi &api) { return api.get(yol); };
            ogrenciler = ogrenci_listesi::oku(co_await oturum.istek(cagri));
        } catch (const std::exception &h) {
            if (ekran)
                ortak::bildir(ekran, api::hataMetni(h), true);
            co_return;
        }
        if (!ekran)
            co_return;
        if (ogrenciler.isEmpty()) {
            ortak::bildir(ekran,
                          liste ? ogrenci_islemleri::listeEtiketi(*liste) + QStringLiteral(" listesinde öğrenci yok.")
                                : QStringLiteral("Henüz öğrenci yok."),
                          true);
            co_return;
        }
        const auto &profil = oturum.profil();
        // `okul` points into the session's profile and is used only up to the next wait. What the
        // builder needs from it is copied into `listeler` and `birimVar`.
        const OkulBilgisi *okul = profil ? &profil->okul : nullptr;
        QList<std::pair<QString, QString>> listeler;
        for (const Ogrenci::Liste &l : Ogrenci::sunulanListeler(okul))
            listeler.append({l.anahtar, l.etiket});
        const bool birimVar = okul && !okul->birimler.isEmpty();
        const QString ad = excel_raporlari::excelAdi(ogrenciListesiAdi(liste), profil ? profil->bugun : QString());
        nlohmann::ordered_json kayit = nlohmann::ordered_json::object();
        kayit["rapor"] = "ogrenci_listesi";
        kayit["liste"] = liste.value_or(QStringLiteral("tumu")).toStdString();
        kayit["adet"] = ogrenciler.size();
        // Everything is captured by value, so the builder depends neither on the session nor on
        // this function's locals.
        std::function<QByteArray()> kurucu = [listeler, birimVar, liste, ogrenciler] {
            return excel_raporlari::ogrenciListesiExcel(listeler, birimVar, liste, ogrenciler);
        };
        co_await excelVer(ekran, ad, kayit, kurucu);
    } catch (const std::exception &h) {
        if (ekran)
            ortak::bildir(ekran, api::hataMetni(h), true);
    }
}

SoftButton *excelDugmesi(std::function<void()> eylem, QWidget *ebeveyn)
{
    auto *dugme = new SoftButton(QStringLiteral("Excel al"), Ikon::tablo, std::move(eylem),
                                 QColor::fromRgba(0xFF2F8F5B), ebeveyn);
    return dugme;
}

} // namespace excel_indirme
