#pragma once

#include <QCoro/QCoroTask>
#include <QDialog>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class QLineEdit;

// The general dialog that asks for a few short texts.
class MetinFormu : public QDialog
{
    Q_OBJECT
public:
    static constexpr int enUzunluk = 80;

    struct Alan
    {
        QString etiket;
        std::optional<QString> ilk;
        bool zorunlu = false;
        // The most characters the field takes.
        int uzunluk = enUzunluk;
    };

    MetinFormu(QWidget *ebeveyn, const QList<Alan> &alanlar, const QString &baslik,
               const std::optional<QString> &aciklama = std::nullopt, const QString &dugme = QStringLiteral("Tamam"),
               QWidget *ek = nullptr);

    // Opens the dialog above the screen; completes with the trimmed texts in
    // field order, or with nothing when the user cancels.
    static QCoro::Task<std::optional<QStringList>> goster(QWidget *baglam, const QList<Alan> &alanlar,
                                                          const QString &baslik,
                                                          const std::optional<QString> &aciklama = std::nullopt,
                                                          const QString &dugme = QStringLiteral("Tamam"),
                                                          QWidget *ek = nullptr);

    const QList<QLineEdit *> &kontroller() const { return kontroller_; }
    // The entered texts once the dialog was confirmed.
    const QStringList &sonuc() const { return sonuc_; }
    void tamam();

private:
    QList<Alan> alanlar_;
    QList<QLineEdit *> kontroller_;
    QStringList sonuc_;
};
