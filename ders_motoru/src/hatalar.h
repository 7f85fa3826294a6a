#pragma once

#include <QByteArray>
#include <QString>

#include <exception>

// Errors of the engine. Each carries a ready Turkish message for the user.
class MotorHatasi : public std::exception
{
public:
    explicit MotorHatasi(QString mesaj) : m_mesaj(std::move(mesaj)), m_utf8(m_mesaj.toUtf8()) {}

    const QString &mesaj() const { return m_mesaj; }
    const char *what() const noexcept override { return m_utf8.constData(); }

private:
    QString m_mesaj;
    QByteArray m_utf8;
};

// A timetable document that cannot be read.
class BicimHatasi : public MotorHatasi
{
public:
    using MotorHatasi::MotorHatasi;
};

// A card operation asked with arguments that do not fit the document.
class ArgumanHatasi : public MotorHatasi
{
public:
    using MotorHatasi::MotorHatasi;
};
