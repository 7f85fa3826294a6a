#pragma once

#include "cekirdek/ortak/modeller.h"

#include "bilesenler/yonlendirme.h"
#include "ekranlar/raporlar/haftalik_sekmeler.h"
#include "ekranlar/raporlar/kiyafet_sekmesi.h"
#include "ekranlar/raporlar/mesem_raporlari.h"
#include "ekranlar/raporlar/pansiyon_raporlari.h"
#include "ekranlar/raporlar/rapor_parcalari.h"
#include "raporlar/nobetci_haritasi.h"

#include <QCoro/QCoroTask>
#include <QDate>
#include <QMap>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <optional>

class QStackedWidget;
class QTabBar;
class UstBaslik;

// "Raporlar & PDF": one tab per report family the school's modules open,
// the week they share, and the teachers on duty whose names the weekly
// sheets print in their signature boxes.
class RaporlarEkrani : public QWidget
{
    Q_OBJECT
public:
    explicit RaporlarEkrani(QWidget *ebeveyn = nullptr);

    QDate bugun() const { return bugun_; }
    QDate hafta() const { return hafta_; }
    void haftaDegis(QDate gun);
    // The duty list merged with the published roster of the chosen week.
    NobetciHaritasi nobetciler() const;
    QStringList sekmeler() const;
    void sekmeSec(int sira);
    QTabBar *sekmeCubugu() const { return cubuk_; }
    KiyafetSekmesi *kiyafet() const { return kiyafet_; }
    HaftalikSekme *haftalik() const { return haftalik_; }
    MesemRaporlari *mesem() const { return mesem_; }
    PansiyonRaporlari *pansiyon() const { return pansiyon_; }

    QCoro::Task<> nobetYukle();
    QCoro::Task<> haftaNobetYukle();

private:
    void kur();
    void haftalikKur();
    void nobetcileriVer();
    QList<YonlendirmeAdimi> adimlar() const;

    QDate bugun_;
    QDate hafta_;
    NobetciHaritasi cizelgeNobetcileri_;
    NobetciHaritasi haftaNobetcileri_;
    QStringList moduller_;
    UstBaslik *ust_;
    QTabBar *cubuk_;
    QStackedWidget *icerik_;
    QStringList anahtarlar_;
    QPointer<KiyafetSekmesi> kiyafet_;
    QPointer<HaftalikSekme> haftalik_;
    QPointer<MesemRaporlari> mesem_;
    QPointer<PansiyonRaporlari> pansiyon_;
    YonlendirmeHedefi cubukHedefi_;
    YonlendirmeHedefi turHedefi_;
    YonlendirmeHedefi haftaHedefi_;
};
