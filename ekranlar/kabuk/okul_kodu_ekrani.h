#pragma once

#include <QCoro/QCoroTask>
#include <QString>
#include <QWidget>
#include <optional>

class AnaButon;
class FormHatasi;
class QLineEdit;

// The first screen of a fresh installation and of every change of school:
// the administrator types the school's code and the session checks it.
class OkulKoduEkrani : public QWidget
{
    Q_OBJECT
public:
    explicit OkulKoduEkrani(QWidget *ebeveyn = nullptr);

    // What the code field keeps of an edit: ASCII letters, digits, blanks
    // and hyphens, upper-cased, at most 9 characters.
    static QString suz(const QString &metin);

    QCoro::Task<> devam();

    QLineEdit *kodAlani() const { return kod_; }
    AnaButon *devamDugmesi() const { return dugme_; }
    std::optional<QString> hataMetni() const { return hata_; }
    bool mesgul() const { return mesgul_; }

private:
    void hataGoster(std::optional<QString> hata);
    void mesgulAyarla(bool mesgul);

    QLineEdit *kod_;
    FormHatasi *hataYeri_;
    AnaButon *dugme_;
    bool mesgul_ = false;
    std::optional<QString> hata_;
};
