#pragma once

// The dialogs of the duty places screen: the one-line text prompt, the place
// editor and the fixed teacher's places.

#include "cekirdek/nobet/nobet_yerleri.h"

#include <QCoro/QCoroTask>
#include <QDialog>
#include <QList>
#include <QSet>
#include <QString>

#include <optional>
#include <utility>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class SelectPill;

namespace nobet_yerleri_ekrani {

// One text field under a title; completes with the text trimmed, none when
// cancelled. Callers treat an empty text as none.
QCoro::Task<std::optional<QString>> metinSor(QWidget *baglam, QString baslik, QString etiket, QString ilk = {},
                                             int enUzunluk = 60);

// What a button shows of an outside text: "&" would mark a shortcut.
QString dugmeMetni(const QString &metin);

} // namespace nobet_yerleri_ekrani

// The place editor: name, seats, tasks and rotation group of a copy of the
// place. It ends with "tamam", "sil", "yukari", "asagi", or none.
class YerPenceresi : public QDialog
{
    Q_OBJECT
public:
    using Yer = NobetYerleriEkraniState::Yer;

    YerPenceresi(QWidget *ebeveyn, const QString &baslik, Yer taslak, bool yeni, QStringList acikGorevler,
                 QStringList gruplar);

    static constexpr int enAzKisi = 1;
    static constexpr int enCokKisi = 10;

    // The dialog's values, the name as typed.
    Yer taslak() const;
    const std::optional<QString> &sonuc() const { return sonuc_; }
    QLineEdit *adAlani() const { return ad_; }
    QToolButton *eksiDugmesi() const { return eksi_; }
    QToolButton *artiDugmesi() const { return arti_; }
    QList<SelectPill *> gorevCipleri() const { return gorevCipleri_; }
    QList<SelectPill *> grupCipleri() const { return grupCipleri_; }
    QCoro::Task<> yeniGrup();

    static QCoro::Task<std::optional<std::pair<QString, Yer>>> ac(QWidget *baglam, QString baslik, Yer taslak, bool yeni,
                                                                  QStringList acikGorevler, QStringList gruplar);

private:
    void bitir(const QString &sonuc);
    void kisiyiGoster();
    void gruplariKur();

    Yer taslak_;
    QStringList gruplar_;
    std::optional<QString> sonuc_;
    QLineEdit *ad_;
    QLabel *kisi_;
    QToolButton *eksi_;
    QToolButton *arti_;
    QList<SelectPill *> gorevCipleri_;
    QWidget *grupSatiri_;
    QList<SelectPill *> grupCipleri_;
};

// A fixed teacher's places (ticked among the saved ones) and note; it
// confirms with "Sabitle" while a place is ticked.
class SabitPenceresi : public QDialog
{
    Q_OBJECT
public:
    using KayitliYer = NobetYerleriEkraniState::KayitliYer;

    SabitPenceresi(QWidget *ebeveyn, const QString &baslik, const QList<KayitliYer> &yerler, QSet<QString> secili,
                   const QString &aciklama);

    static constexpr int aciklamaUzunlugu = 80;

    QSet<QString> secilenler() const { return secili_; }
    QString aciklama() const;
    QList<QCheckBox *> kutular() const { return kutular_; }
    QLineEdit *aciklamaAlani() const { return aciklama_; }
    QPushButton *sabitleDugmesi() const { return sabitle_; }

    struct Sonuc
    {
        QSet<QString> yerler;
        QString aciklama;
    };
    static QCoro::Task<std::optional<Sonuc>> ac(QWidget *baglam, QString baslik, QList<KayitliYer> yerler,
                                                QSet<QString> secili, QString aciklama);

private:
    QSet<QString> secili_;
    QList<QCheckBox *> kutular_;
    QLineEdit *aciklama_;
    QPushButton *sabitle_;
};
