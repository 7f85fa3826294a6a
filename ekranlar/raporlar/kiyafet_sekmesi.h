#pragma once

// The report screen's dress-code tab: the chosen week's violations, with a
// class filter, and the students with at least N violations in a free
// range; each as a PDF and a workbook.

#include "bilesenler/yonlendirme.h"
#include "ekranlar/raporlar/rapor_parcalari.h"
#include "ekranlar/raporlar/veli_tebligati_gorunumu.h"
#include "raporlar/kiyafet_raporu.h"

#include <QCoro/QCoroTask>
#include <QDate>
#include <QPointer>
#include <QSet>
#include <QWidget>

#include <functional>
#include <optional>

class QLineEdit;
class QVBoxLayout;
class Tazelenir;

class KiyafetSekmesi : public QWidget
{
    Q_OBJECT
public:
    KiyafetSekmesi(QDate hafta, QDate bugun, std::function<void(QDate)> haftaDegis, YonlendirmeHedefi *turHedefi,
                   YonlendirmeHedefi *haftaHedefi, QWidget *ebeveyn = nullptr);

    // The report screen hands the new week over; the weekly list reloads.
    void haftaVer(QDate hafta);
    void modSec(int mod);
    void suzgecSec(const SinifSuzgeci &suzgec);
    // Picks a range end as the calendar would; the range never turns round.
    void tarihKoy(bool baslangic, QDate gun);
    void esikYaz(const QString &metin);

    QCoro::Task<> haftaYukle(bool sessiz = false);
    QCoro::Task<> aralikYukle(bool sessiz = false);
    QCoro::Task<> tazele();

    int mod() const { return mod_; }
    int esik() const;
    const std::optional<KiyafetRaporu> &haftaRaporu() const { return haftaRaporu_; }
    const std::optional<KiyafetRaporu> &aralikRaporu() const { return aralikRaporu_; }
    const SinifSuzgeci &suzgec() const { return suzgec_; }
    QList<RaporIhlali> listelenen() const;
    QList<IhlalOzeti> ozetler() const;
    QDate bas() const { return bas_; }
    QDate bit() const { return bit_; }

    void pdfAl();
    void excelAl();

    // The parent notice, a view of its own (veli_tebligati_gorunumu.h)
    // reached through the tab.
    static QDate donemBasi(QDate gun) { return VeliTebligatiGorunumu::donemIlkGunu(gun); }
    QCoro::Task<> tebligatYukle(bool sessiz = false) { return tebligat_.listeYukle(sessiz); }
    QList<IhlalOzeti> tOgrenciler() const { return tebligat_.listelenenler(); }
    void tTarihKoy(bool baslangic, QDate gun) { tebligat_.aralikUcuKoy(baslangic, gun); }
    void tAramaYaz(const QString &metin) { tebligat_.aramaYaz(metin); }
    void tEsikYaz(const QString &metin) { tebligat_.enAzYaz(metin); }
    void tSec(const QString &ogrenciId, bool secili) { tebligat_.ogrenciSec(ogrenciId, secili); }
    void tHepsiniSec() { tebligat_.hepsiniSec(); }
    QList<IhlalOzeti> tSecilenler() const { return tebligat_.secilenler(); }
    void tebligatPdf(const QList<IhlalOzeti> &ogrenciler) { tebligat_.yazilariAc(ogrenciler); }
    const std::optional<KiyafetRaporu> &tRapor() const { return tebligat_.rapor(); }
    const QSet<QString> &tSecili() const { return tebligat_.seciliKimlikler(); }
    QDate tBas() const { return tebligat_.aralikBasi(); }
    QDate tBit() const { return tebligat_.aralikSonu(); }

private:
    QCoro::Task<KiyafetRaporu> getir(QDate bas, QDate bit);
    // Draws the shown view in place; `yeni` opens another view at its top.
    void ciz(bool yeni = false);
    QWidget *modSecici();
    SekmeIcerigi haftaGorunumu();
    SekmeIcerigi sayiGorunumu();
    void tarihSec(bool baslangic);

    QDate hafta_;
    QDate bugun_;
    std::function<void(QDate)> haftaDegis_;
    YonlendirmeHedefi *turHedefi_;
    YonlendirmeHedefi *haftaHedefi_;
    QPointer<HaftaSecici> secici_;
    QVBoxLayout *duzen_;
    RaporSekmesi *govde_ = nullptr;
    Tazelenir *tazelenir_;

    int mod_ = 0;
    std::optional<KiyafetRaporu> haftaRaporu_;
    SinifSuzgeci suzgec_ = SinifSuzgeci::hepsi();
    bool haftaYukleniyor_ = false;
    std::optional<QString> haftaHatasi_;

    QDate bas_;
    QDate bit_;
    QString esikMetni_ = QStringLiteral("5");
    std::optional<KiyafetRaporu> aralikRaporu_;
    bool aralikYukleniyor_ = false;
    std::optional<QString> aralikHatasi_;
    int aralikSayaci_ = 0;

    VeliTebligatiGorunumu tebligat_;
};
