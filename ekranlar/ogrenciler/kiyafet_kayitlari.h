#pragma once

// The dress-code control's parts below its screen: the criterion chip, the
// control card, the record lists (today's records, a student's history) and
// the correction dialog. They never see the screen: what the user asks of a
// row or a button goes back through callbacks.

#include "cekirdek/ogrenciler/kiyafet.h"
#include "cekirdek/ortak/modeller.h"

#include <QAbstractButton>
#include <QCoro/QCoroTask>
#include <QList>
#include <QStringList>

#include <functional>
#include <optional>

class QVariantAnimation;
class YonlendirmeHedefi;

// A criterion chip: the name in bold, a check and a red tint while marked.
class KriterCipi : public QAbstractButton
{
    Q_OBJECT
public:
    KriterCipi(const QString &etiket, bool secili, std::function<void(bool)> degisti, QWidget *ebeveyn = nullptr);
    bool secili() const { return isChecked(); }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *olay) override;

private:
    double gecis_;
    QVariantAnimation *animasyon_;
};

class KiyafetKayitlari
{
public:
    // What the user asked of a card or a row; the screen carries it out.
    struct Eylemler
    {
        std::function<void(const Ogrenci &)> ogrenciIstendi;
        std::function<void(const kiyafet::Ihlal &)> duzeltmeIstendi;
        std::function<void(const kiyafet::Ihlal &)> silmeIstendi;
        std::function<void()> kontrolTamamIstendi;
    };

    // What the correction dialog hands back: the marked criteria in the
    // order they were offered, and the trimmed note.
    struct Duzeltme
    {
        QStringList kriterler;
        QString aciklama;
    };

    // `baglam` holds the connections of the buttons built.
    KiyafetKayitlari(QObject *baglam, Eylemler eylemler);

    QWidget *kontrolKarti(const Json &kontrol, bool onaylaniyor, QWidget *ebeveyn) const;
    // A row of a student still in `ogrenciler` opens that student.
    QWidget *bugunListesi(const QList<kiyafet::Ihlal> &bugun, const QList<Ogrenci> &ogrenciler,
                          YonlendirmeHedefi &hedef, QWidget *ebeveyn) const;
    QWidget *gecmisKarti(const QList<kiyafet::Ihlal> &gecmis, bool yukleniyor, QWidget *ebeveyn) const;

    // Asks over `ust` for the correction of a record, offering `sunulan`;
    // nothing when the user gives up.
    static QCoro::Task<std::optional<Duzeltme>> duzeltmeSor(QWidget *ust, kiyafet::Ihlal ihlal, QStringList sunulan);

private:
    QWidget *bugunSatiri(const kiyafet::Ihlal &ihlal, const QList<Ogrenci> &ogrenciler, QWidget *ebeveyn) const;
    QWidget *duzenlemeDugmeleri(const kiyafet::Ihlal &ihlal, int boyut, QWidget *ebeveyn) const;

    QObject *baglam_;
    Eylemler eylemler_;
};
