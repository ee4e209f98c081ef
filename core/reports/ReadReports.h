#pragma once

struct Session;

// Downloads the report memory of the connected instrument, decodes every slot
// into the session's ReportTable and builds the series averages. False, with
// the table unchanged, when a read got no reply or the instrument is of no
// known family.
bool ReadReports(Session& session);

// The reports part of clearing the instrument's user data.
class clsReport {
  public:
    explicit clsReport(Session& session) : session_(session) {}
    // Erases the whole report memory; true when every block was accepted.
    bool ClearUserData();

  private:
    bool eraseBlocks();
    Session& session_;
};
