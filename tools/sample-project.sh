# Sourced by the scripts that start the program on the sample: makes the
# sample the last project of a settings file, on the sample's 043 panel.

# sample_as_last_project <ORVPRO.INI> <sample>: false when the file has no
# [ENVIRONMENT] section. The file's lines end in CR LF.
sample_as_last_project() {
  local ini=$1 sample=$2
  sed -i -e 's/^ORV=ORV[0-9]*\r$/ORV=ORV043\r/' -e '/^ORV_FILE=/d' \
         -e "s|^\\[ENVIRONMENT\\]\\r\$|[ENVIRONMENT]\\r\\nORV_FILE=\"$sample\"\\r|" "$ini"
  grep -q "^ORV_FILE=\"$sample\"" "$ini"
}
