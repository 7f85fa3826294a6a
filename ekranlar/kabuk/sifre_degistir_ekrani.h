#pragma once

#include <QCoro/QCoroTask>
#include <QString>
#include <QWidget>
#include <optional>

class AnaButon;
class FormHatasi;
class QToolButton;
class SifreAlani;
class UstBaslik;

// The signed-in administrator sets a new password for the own account; the
// page closes itself after the change.
class SifreDegistirEkrani : public QWidget
{
    Q_OBJECT
public:
    explicit SifreDegistirEkrani(QWidget *ebeveyn = nullptr);

    QCoro::Task<> kaydet();

    // The rule the new password breaks, if any.
    static std::optional<QString> denetle(const QString &yeni, const QString &tekrar);

    SifreAlani *yeniSifre() const { return yeni_; }
    SifreAlani *tekrar() const { return tekrar_; }
    AnaButon *kaydetDugmesi() const { return dugme_; }
    QToolButton *geriDugmesi() const { return geri_; }
    std::optional<QString> hataMetni() const { return hata_; }
    bool mesgul() const { return mesgul_; }

private:
    void basligiGuncelle();
    void hataGoster(std::optional<QString> hata);
    void mesgulAyarla(bool mesgul);

    QToolButton *geri_;
    UstBaslik *baslik_;
    SifreAlani *yeni_;
    SifreAlani *tekrar_;
    FormHatasi *hataYeri_;
    AnaButon *dugme_;
    bool mesgul_ = false;
    std::optional<QString> hata_;
};
