#pragma once

// The page after an aSc export was read: the new timetable's name, the
// teachers' accounts and the sections' classes, and "Kaydet ve aç".

#include "cekirdek/ders_programi/asc_esleme.h"

#include <QCoro/QCoroTask>
#include <QWidget>

#include <memory>
#include <optional>
#include <utility>

class EslemeListesi;
class MesgulDugme;
class QLabel;
class QLineEdit;

// What the page left with.
struct AscKaydi
{
    // The new timetable's id once saved; none when the page was left.
    std::optional<QString> id;
    // The document and name as the user left them when they changed while
    // the timetable was being created: the editor opens with them unsaved.
    std::optional<std::pair<ProgramBelgesi, QString>> sonrakiler;
};

class AscEslemeSayfasi : public QWidget
{
    Q_OBJECT
public:
    explicit AscEslemeSayfasi(AscEsleme esleme, QWidget *ebeveyn = nullptr);
    ~AscEslemeSayfasi() override;

    AscEsleme &esleme() { return esleme_; }
    std::shared_ptr<AscKaydi> sonuc() const { return sonuc_; }
    bool kaydediliyor() const { return kaydediliyor_; }
    QLineEdit *adAlani() const { return ad_; }
    MesgulDugme *kaydetDugmesi() const { return kaydet_; }
    QLabel *ozetEtiketi() const { return ozet_; }
    QLabel *ogretmenBasligi() const { return ogretmenBasligi_; }
    QLabel *subeBasligi() const { return subeBasligi_; }
    EslemeListesi *ogretmenListesi() const { return ogretmenler_; }
    EslemeListesi *subeListesi() const { return subeler_; }

    QCoro::Task<> kaydet();

private:
    void kapat();
    void basliklariYaz();

    AscEsleme esleme_;
    std::shared_ptr<AscKaydi> sonuc_ = std::make_shared<AscKaydi>();
    bool kaydediliyor_ = false;
    QLineEdit *ad_;
    QLabel *ozet_;
    QLabel *ogretmenBasligi_;
    QLabel *subeBasligi_;
    EslemeListesi *ogretmenler_;
    EslemeListesi *subeler_;
    MesgulDugme *kaydet_;
};
