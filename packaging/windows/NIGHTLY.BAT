@echo off
rem Quorvane statistics of the day just ended, for the Task Scheduler or a
rem nightly batch file. It runs in its own directory, where quorvane.cfg is
rem read and the reports are written, and keeps the program's messages in
rem LASTRUN.TXT there, with a last line that says how the run went.
rem
rem Arguments are passed on to the program as typed, so
rem   NIGHTLY.BAT +l +a          adds the connect strings and the files
rem   NIGHTLY.BAT /d=15.03       makes the report of 15 March again
rem (a later /d= wins over the /d=auto below).
rem
rem Ends with 0 when the run completed and every report was written, with 1
rem otherwise (see LASTRUN.TXT).

setlocal
rem The mailer's log. Write its full name here, for instance
rem   set LOG=C:\FIDO\TMAIL\T-MAIL.LOG
rem (a LogFile line in quorvane.cfg wins over it).
set LOG=t-mail.log

cd /d "%~dp0"
"%~dp0quorvane.exe" "%LOG%" /d=auto %* >LASTRUN.TXT
set STATUS=%ERRORLEVEL%

rem ERRORLEVEL 31 is a completed run, 1 an error stop.
if not "%STATUS%"=="31" goto failed
rem A report that could not be written, or a failed packing of the log.
find "Error:" LASTRUN.TXT >nul
if not errorlevel 1 goto incomplete
find "Packer " LASTRUN.TXT >nul
if not errorlevel 1 goto incomplete

rem The redirection comes first: "status 1>>" would redirect handle 1.
>>LASTRUN.TXT echo %DATE% %TIME% NIGHTLY: completed (status %STATUS%)
exit /b 0

:incomplete
>>LASTRUN.TXT echo %DATE% %TIME% NIGHTLY: completed, but with errors above (status %STATUS%)
exit /b 1

:failed
>>LASTRUN.TXT echo %DATE% %TIME% NIGHTLY: FAILED, status %STATUS%
exit /b 1
