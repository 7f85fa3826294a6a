#pragma once

// The dress-code tab's parent-notice view: the term's students with at least
// N violations or matching a search, a choice of them and one letter each.
// It never sees the tab: the report's load, the redraw, the mode switch at
// its head and the rows the tab built come through callbacks.

#include "ekranlar/raporlar/rapor_parcalari.h"
#include "raporlar/kiyafet_raporu.h"

#include <QCoro/QCoroTask>
#include <QDate>
#include <QPointer>
#include <QSet>
#include <QWidget>

#include <functional>
#include <optional>

class QAbstractButton;
class QPushButton;

class VeliTebligatiGorunumu
{
public:
    struct Eylemler
    {
        // The dress-code report of a range, as the tab loads it.
        std::function<QCoro::Task<KiyafetRaporu>(QDate, QDate)> raporGetir;
        // The tab draws its shown view anew.
        std::function<void()> cizilsin;
        // The mode switch the tab puts at the head of every view.
        std::function<QWidget *()> basParcasi;
        // The rows the tab has built of this view.
        std::function<QList<QWidget *>()> satirlar;
    };

    // `ust` is the tab: the dialogs, notifications and previews open over it.
    VeliTebligatiGorunumu(QDate bugun, QWidget *ust, Eylemler eylemler);

    static QDate donemIlkGunu(QDate tarih);
    QCoro::Task<> listeYukle(bool sessiz = false);
    QList<IhlalOzeti> listelenenler() const;
    void aralikUcuKoy(bool baslangic, QDate tarih);
    void aramaYaz(const QString &metin);
    void enAzYaz(const QString &metin);
    void ogrenciSec(const QString &ogrenciId, bool secili);
    // Chooses every listed student, or none when all are chosen.
    void hepsiniSec();
    QList<IhlalOzeti> secilenler() const;
    void yazilariAc(const QList<IhlalOzeti> &ogrenciler);
    SekmeIcerigi gorunum();
    // Ticks the boxes of the built rows as the choice stands: a row kept
    // by a redraw keeps its widgets.
    void kutulariEsle(const QList<QWidget *> &satirlar) const;

    const std::optional<KiyafetRaporu> &rapor() const { return rapor_; }
    bool yukleniyor() const { return yukleniyor_; }
    const QSet<QString> &seciliKimlikler() const { return secili_; }
    QDate aralikBasi() const { return bas_; }
    QDate aralikSonu() const { return bit_; }

private:
    void aralikUcuSec(bool baslangic);
    // Shows the choice where it is shown, in place: the boxes of the built
    // rows and the two buttons at the head of the list. Nothing else
    // changes with it, and a button the user goes on to press stays the
    // same button.
    void secimiGoster();
    void dugmeleriGuncelle();

    QDate bugun_;
    QWidget *ust_;
    Eylemler eylemler_;
    QDate bas_;
    QDate bit_;
    QString esikMetni_ = QStringLiteral("3");
    QString aramaMetni_;
    std::optional<KiyafetRaporu> rapor_;
    bool yukleniyor_ = false;
    std::optional<QString> hata_;
    int sayac_ = 0;
    QSet<QString> secili_;
    QPointer<QAbstractButton> pdf_;
    QPointer<QPushButton> hepsi_;
};
