#pragma once

// The report screen's dress-code tab: the chosen week's violations, with a
// class filter, and the students with at least N violations in a free
// range; each as a PDF and a workbook.

#include "bilesenler/yonlendirme.h"
#include "raporlar/kiyafet_raporu.h"

#include <QCoro/QCoroTask>
#include <QDate>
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

    // The parent notice: the term's students with at least N violations or
    // matching a search, a choice of them and one letter each.
    static QDate donemBasi(QDate gun);
    QCoro::Task<> tebligatYukle(bool sessiz = false);
    QList<IhlalOzeti> tOgrenciler() const;
    void tTarihKoy(bool baslangic, QDate gun);
    void tAramaYaz(const QString &metin);
    void tEsikYaz(const QString &metin);
    void tSec(const QString &ogrenciId, bool secili);
    // Chooses every listed student, or none when all are chosen.
    void tHepsiniSec();
    QList<IhlalOzeti> tSecilenler() const;
    void tebligatPdf(const QList<IhlalOzeti> &ogrenciler);
    const std::optional<KiyafetRaporu> &tRapor() const { return tRapor_; }
    const QSet<QString> &tSecili() const { return tSecili_; }
    QDate tBas() const { return tBas_; }
    QDate tBit() const { return tBit_; }

private:
    QCoro::Task<KiyafetRaporu> getir(QDate bas, QDate bit);
    void ciz();
    QWidget *modSecici();
    QWidget *haftaGorunumu();
    QWidget *sayiGorunumu();
    QWidget *tebligatGorunumu();
    void tTarihSec(bool baslangic);
    void tarihSec(bool baslangic);

    QDate hafta_;
    QDate bugun_;
    std::function<void(QDate)> haftaDegis_;
    YonlendirmeHedefi *turHedefi_;
    YonlendirmeHedefi *haftaHedefi_;
    QVBoxLayout *duzen_;
    QWidget *govde_ = nullptr;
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

    QDate tBas_;
    QDate tBit_;
    QString tEsikMetni_ = QStringLiteral("3");
    QString tAramaMetni_;
    std::optional<KiyafetRaporu> tRapor_;
    bool tYukleniyor_ = false;
    std::optional<QString> tHata_;
    int tSayac_ = 0;
    QSet<QString> tSecili_;
};
