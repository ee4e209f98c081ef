-- The reports database (qb70.db): reports, customers with their boilers, fuels.
-- The build makes the template of the installation folder from this file, and
-- the program makes a missing database file from it. Statements end with ";"
-- at the end of a line; lines starting with "--" are comments.

-- One row per stored report. Measured values are texts in display units with
-- the user's decimal separator, "---" for a value that was not measured.
CREATE TABLE Reports (
    [#]             INTEGER PRIMARY KEY AUTOINCREMENT,
    [Number]        LONG,
    [1-2-3]         INTEGER,
    [Date]          DATETIME,
    [Time]          DATETIME,
    [Device]        TEXT(50),
    [Analyzer]      TEXT(10),
    [Operator]      TEXT(50),
    [Customer]      INTEGER,
    [Comment]       TEXT(255),
    [Fuel No]       BYTE,
    [Avr Time]      LONG,
    [O2ref]         TEXT(10),
    [O2]            TEXT(10),
    [CO2]           TEXT(10),
    [CO]            TEXT(10),
    [COmg]          TEXT(10),
    [COrel]         TEXT(10),
    [COu]           TEXT(10),
    [CO in Air]     TEXT(10),
    [V_NO]          TEXT(10),
    [NOm]           TEXT(10),
    [NOrel]         TEXT(10),
    [NOu]           TEXT(10),
    [NOx]           TEXT(10),
    [NOxmg]         TEXT(10),
    [NOxrel]        TEXT(10),
    [NOxu]          TEXT(10),
    [SensorNameIII] TEXT(10),
    [SensorNameXXX] TEXT(10),
    [XXX]           TEXT(10),
    [XXXm]          TEXT(10),
    [XXXrel]        TEXT(10),
    [XXXu]          TEXT(10),
    [Tgas]          TEXT(10),
    [Tamb]          TEXT(10),
    [T1]            TEXT(10),
    [T2]            TEXT(10),
    [Tint]          TEXT(10),
    [Tcomp]         TEXT(10),
    [Press]         TEXT(10),
    [Flow]          TEXT(10),
    [EA]            TEXT(10),
    [TI]            TEXT(10),
    [SL]            TEXT(10),
    [SCO]           TEXT(10),
    [ETA]           TEXT(10),
    [ETA1]          TEXT(10),
    [Lambda]        TEXT(10),
    [V_RH]          TEXT(10),
    [Draft]         TEXT(10),
    [Soot]          TEXT(10),
    [LastSoot]      TEXT(10),
    [LastSoot1]     TEXT(10),
    [LastSoot2]     TEXT(10),
    [LastSoot3]     TEXT(10),
    [PressAbs]      TEXT(10),
    [PressLo]       TEXT(10),
    [PressHi]       TEXT(10),
    [PressCor]      TEXT(10),
    [LastPressLo]   TEXT(10),
    [LastPressHi]   TEXT(10),
    [LastPressCor]  TEXT(10),
    [LastP0]        TEXT(10),
    [LastP1]        TEXT(10),
    [LastDeltaP]    TEXT(10),
    [Hex]           TEXT(128),
    [Hex2]          TEXT(255),
    [O2Type]        TEXT(10),
    [COType]        TEXT(10),
    [NOType]        TEXT(10),
    [SO2Type]       TEXT(10),
    [TD]            TEXT(10)
);

-- A download is checked against what is stored by these five columns.
CREATE INDEX [Report identity] ON Reports ([Number], [Analyzer], [1-2-3], [Date], [Time]);

-- One row per customer with the data of one boiler.
CREATE TABLE Boilers (
    [Customer No]    LONG,
    [Organization]   TEXT(50),
    [First name]     TEXT(50),
    [Last name]      TEXT(50),
    [Phone]          TEXT(50),
    [Fax]            TEXT(50),
    [Zip code]       TEXT(10),
    [City]           TEXT(10),
    [Address]        TEXT(50),
    [Boiler type]    TEXT(50),
    [Power]          TEXT(50),
    [Temperature]    TEXT(10),
    [Fuel]           TEXT(50),
    [Fuel flow]      TEXT(10),
    [Comment]        TEXT(255),
    [ClientTable_01] TEXT(32),
    [ClientTable_02] TEXT(32),
    [ClientTable_03] TEXT(32),
    [ClientTable_04] TEXT(32)
);

-- When each customer's card was last saved (UTC, ISO 8601), so a laptop and the
-- company server can tell which of two different cards is the newer one.
CREATE TABLE CustomerChanges (
    [Customer No] LONG PRIMARY KEY,
    [Changed]     DATETIME
);

-- The toxic-gas calibration block each time it was read and differed from
-- the last row of that analyser: the references in stored units, the nine
-- signals (gas by gas, sensor by sensor) and the serial numbers of the
-- sensors in slots 1 to 3, so a replaced sensor starts a history of its own.
CREATE TABLE CalibrationHistory (
    [ID]       INTEGER PRIMARY KEY AUTOINCREMENT,
    [Analyzer] TEXT(10),
    [Time]     DATETIME,
    [GasRefCO]  LONG,
    [GasRefNO]  LONG,
    [GasRefTox] LONG,
    [GasDig0]  LONG,
    [GasDig1]  LONG,
    [GasDig2]  LONG,
    [GasDig3]  LONG,
    [GasDig4]  LONG,
    [GasDig5]  LONG,
    [GasDig6]  LONG,
    [GasDig7]  LONG,
    [GasDig8]  LONG,
    [Sensor1]  TEXT(10),
    [Sensor2]  TEXT(10),
    [Sensor3]  TEXT(10)
);

CREATE INDEX [Calibration history] ON CalibrationHistory ([Analyzer], [Time]);

CREATE TABLE Fuels (
    [Fuel No]   DOUBLE,
    [Name]      TEXT(20),
    [CO2max]    DOUBLE,
    [HV]        DOUBLE,
    [A]         DOUBLE,
    [B]         DOUBLE,
    [Alpha]     DOUBLE,
    [O2ref]     DOUBLE,
    [Vss]       DOUBLE,
    [Vair]      DOUBLE,
    [Eta bonus] DOUBLE,
    [Gaseous]   BIT,
    [ID]        INTEGER PRIMARY KEY AUTOINCREMENT
);

CREATE INDEX [Fuel No] ON Fuels ([Fuel No]);

-- The built-in fuels 0-5 (their names on screen come from the dictionary),
-- further fuels to choose for the user slots, and 255, the unused slot.
-- HV in MJ/m3 for gases, MJ/kg otherwise; Vss and Vair in m3 per m3 or kg;
-- values keep the resolution the instrument stores them with.

INSERT INTO Fuels ([Fuel No], [Name], [CO2max], [HV], [A], [B], [Alpha], [O2ref], [Vss], [Vair], [Eta bonus], [Gaseous]) VALUES (0, 'Natural gas', 11.8, 34.0, 0.37, 0.01, 0.0, 3.0, 8.6, 9.5, 57.0, 1);
INSERT INTO Fuels ([Fuel No], [Name], [CO2max], [HV], [A], [B], [Alpha], [O2ref], [Vss], [Vair], [Eta bonus], [Gaseous]) VALUES (1, 'Light oil', 15.4, 42.6, 0.5, 0.01, 0.0, 3.0, 10.5, 11.2, 47.0, 0);
INSERT INTO Fuels ([Fuel No], [Name], [CO2max], [HV], [A], [B], [Alpha], [O2ref], [Vss], [Vair], [Eta bonus], [Gaseous]) VALUES (2, 'Heavy oil', 15.9, 40.4, 0.51, 0.01, 0.0, 3.0, 10.2, 10.7, 50.0, 0);
INSERT INTO Fuels ([Fuel No], [Name], [CO2max], [HV], [A], [B], [Alpha], [O2ref], [Vss], [Vair], [Eta bonus], [Gaseous]) VALUES (3, 'LPG', 13.7, 93.2, 0.42, 0.01, 0.0, 3.0, 21.8, 23.8, 53.0, 1);
INSERT INTO Fuels ([Fuel No], [Name], [CO2max], [HV], [A], [B], [Alpha], [O2ref], [Vss], [Vair], [Eta bonus], [Gaseous]) VALUES (4, 'Hard coal', 18.7, 29.3, 0.6, 0.0, 0.0, 6.0, 7.4, 7.8, 40.0, 0);
INSERT INTO Fuels ([Fuel No], [Name], [CO2max], [HV], [A], [B], [Alpha], [O2ref], [Vss], [Vair], [Eta bonus], [Gaseous]) VALUES (5, 'Wood', 20.3, 15.0, 0.66, 0.0, 0.0, 13.0, 4.2, 4.3, 52.0, 0);
INSERT INTO Fuels ([Fuel No], [Name], [CO2max], [HV], [A], [B], [Alpha], [O2ref], [Vss], [Vair], [Eta bonus], [Gaseous]) VALUES (6, 'Natural gas GZ-41.5', 11.7, 27.1, 0.37, 0.01, 0.0, 3.0, 7.0, 7.6, 56.0, 1);
INSERT INTO Fuels ([Fuel No], [Name], [CO2max], [HV], [A], [B], [Alpha], [O2ref], [Vss], [Vair], [Eta bonus], [Gaseous]) VALUES (7, 'Propane', 13.7, 93.2, 0.42, 0.01, 0.0, 3.0, 21.8, 23.8, 53.0, 1);
INSERT INTO Fuels ([Fuel No], [Name], [CO2max], [HV], [A], [B], [Alpha], [O2ref], [Vss], [Vair], [Eta bonus], [Gaseous]) VALUES (8, 'Butane', 14.0, 123.8, 0.42, 0.01, 0.0, 3.0, 28.4, 30.9, 52.0, 1);
INSERT INTO Fuels ([Fuel No], [Name], [CO2max], [HV], [A], [B], [Alpha], [O2ref], [Vss], [Vair], [Eta bonus], [Gaseous]) VALUES (9, 'Biogas', 18.1, 21.5, 0.57, 0.01, 0.0, 3.0, 5.51, 5.71, 55.0, 1);
INSERT INTO Fuels ([Fuel No], [Name], [CO2max], [HV], [A], [B], [Alpha], [O2ref], [Vss], [Vair], [Eta bonus], [Gaseous]) VALUES (10, 'Lignite', 19.5, 9.2, 0.69, 0.0, 0.0, 6.0, 2.9, 3.0, 56.0, 0);
INSERT INTO Fuels ([Fuel No], [Name], [CO2max], [HV], [A], [B], [Alpha], [O2ref], [Vss], [Vair], [Eta bonus], [Gaseous]) VALUES (11, 'Coke', 20.6, 29.5, 0.65, 0.0, 0.0, 6.0, 7.5, 7.6, 30.0, 0);
INSERT INTO Fuels ([Fuel No], [Name], [CO2max], [HV], [A], [B], [Alpha], [O2ref], [Vss], [Vair], [Eta bonus], [Gaseous]) VALUES (12, 'Wood pellets', 20.3, 17.5, 0.66, 0.0, 0.0, 13.0, 4.5, 4.6, 48.0, 0);
INSERT INTO Fuels ([Fuel No], [Name], [CO2max], [HV], [A], [B], [Alpha], [O2ref], [Vss], [Vair], [Eta bonus], [Gaseous]) VALUES (13, 'Wood chips 30%', 20.3, 12.5, 0.66, 0.0, 0.0, 13.0, 3.3, 3.4, 58.0, 0);
INSERT INTO Fuels ([Fuel No], [Name], [CO2max], [HV], [A], [B], [Alpha], [O2ref], [Vss], [Vair], [Eta bonus], [Gaseous]) VALUES (255, '---', 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0);
